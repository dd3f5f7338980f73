/*
 * Checks what a VST2 host learns about the built plug-in without playing audio through it. One
 * test opens the binary directly and calls its entry function with a host callback of its own. The
 * others share a fixture that loads a new instance before each test, then question it both through
 * raw dispatcher opcodes and through the framework's wrapper, so the two views have to agree on
 * name, version and parameters.
 */
#include "TestHost.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{
    /** One loaded instance of the built VST per test. */
    class HostedPlugin : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            juce::String error;
            plugin = TestHost::load (error);
            // A fatal failure in SetUp makes the framework skip the test body, which is why the
            // helpers below dereference the pointer without checking it.
            ASSERT_NE (plugin, nullptr) << error;
        }

        juce::String dispatchString (int opcode)
        {
            // Zero-filled, so an opcode that writes nothing yields an empty string rather than
            // stray bytes. Only opcodes whose text fits in 256 bytes, terminator included, may go
            // through here.
            char text[256] = {};
            TestHost::dispatch (*plugin, opcode, 0, 0, text, 0.0f);
            return text;
        }

        int canDo (const char* what)
        {
            // The dispatcher takes a plain void pointer for input and output alike, hence the
            // cast; the text is meant to be read only.
            return (int) TestHost::dispatch (*plugin, effCanDo, 0, 0, const_cast<char*> (what), 0.0f);
        }

        juce::AudioProcessorParameter& parameter (int index)
        {
            return *plugin->getParameters()[index];
        }

        std::unique_ptr<juce::AudioPluginInstance> plugin;
    };
}

//==============================================================================
namespace
{
    // Host callback for the entry test: it reports version 0 and answers 1 to every other opcode,
    // so the version is the one answer that gives the plug-in a reason to refuse.
    t_fstPtrInt answerVersionZero (AEffect*, int opcode, int, t_fstPtrInt, void*, float)
    {
        return opcode == audioMasterVersion ? 0 : 1;
    }
}

TEST (PluginBinary, ExportsItsEntryAndRefusesAHostOfVersionZero)
{
    // RTLD_NOW resolves the functions the binary needs at once, so a missing one fails here with a
    // message instead of at a later call. RTLD_LOCAL keeps its exports, "main" among them, out of
    // the lookup for libraries loaded afterwards.
    auto* handle = dlopen (TestHost::pluginFile().getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();

    using Entry = AEffect* (*) (t_fstPtrInt (*) (AEffect*, int, int, t_fstPtrInt, void*, float));
    auto entry = reinterpret_cast<Entry> (dlsym (handle, "VSTPluginMain"));
    ASSERT_NE (entry, nullptr);
    EXPECT_NE (dlsym (handle, "main"), nullptr);

    EXPECT_EQ (entry (answerVersionZero), nullptr);
    dlclose (handle);
}

//==============================================================================
TEST_F (HostedPlugin, ReportsItsIdentity)
{
    const auto description = plugin->getPluginDescription();
    EXPECT_EQ (description.name, "Tramblevort 3");
    EXPECT_EQ (description.manufacturerName, "Quennard");
    EXPECT_TRUE (description.version.startsWith ("3.0.12")) << description.version;
    EXPECT_FALSE (description.isInstrument);

    EXPECT_EQ (dispatchString (effGetEffectName), "Tramblevort 3");
    EXPECT_EQ (dispatchString (effGetProductString), "Tramblevort 3");
    EXPECT_EQ (dispatchString (effGetVendorString), "Quennard");
    // The version is packed one byte per part: 3 << 16 | 0 << 8 | 12 = 0x3000C, matching the
    // 3.0.12 text above.
    EXPECT_EQ (TestHost::dispatch (*plugin, effGetVendorVersion, 0, 0, nullptr, 0.0f), 0x3000C);
    EXPECT_EQ (TestHost::dispatch (*plugin, effGetVstVersion, 0, 0, nullptr, 0.0f), 2400);
    EXPECT_EQ (TestHost::dispatch (*plugin, effGetPlugCategory, 0, 0, nullptr, 0.0f), kPlugCategEffect);
    EXPECT_EQ (TestHost::dispatch (*plugin, effGetTailSize, 0, 0, nullptr, 0.0f), 0);
}

TEST_F (HostedPlugin, DescriptorHoldsBusesProgramsAndFlags)
{
    const auto d = TestHost::descriptor (*plugin);
    EXPECT_EQ (d.magic, TestHost::fourCharCode ("VstP"));
    EXPECT_EQ (d.uniqueID, TestHost::fourCharCode ("Tv3q"));
    EXPECT_EQ (d.version, 0x3000C);
    EXPECT_EQ (d.numInputs, 2);
    EXPECT_EQ (d.numOutputs, 2);
    EXPECT_EQ (d.numPrograms, 1);
    EXPECT_EQ (d.numParams, 11);
    EXPECT_EQ (d.initialDelay, 0);

    EXPECT_NE (d.flags & effFlagsHasEditor, 0);
    EXPECT_NE (d.flags & effFlagsCanReplacing, 0);
    EXPECT_NE (d.flags & effFlagsProgramChunks, 0);
    EXPECT_NE (d.flags & effFlagsNoSoundInStop, 0);
    EXPECT_EQ (d.flags & effFlagsCanDoubleReplacing, 0);
    EXPECT_EQ (d.flags & effFlagsIsSynth, 0);

    EXPECT_EQ (plugin->getNumPrograms(), 1);
    EXPECT_EQ (plugin->getLatencySamples(), 0);
}

TEST_F (HostedPlugin, AnswersCapabilityQueries)
{
    // In VST2 -1 is a definite no and 0 means "don't know", so the MIDI queries must be refused
    // outright while an unfamiliar one like "MPE" stays undecided.
    for (auto* midi : { "receiveVstEvents", "receiveVstMidiEvent", "receiveVstMidiEvents",
                        "sendVstEvents", "sendVstMidiEvent", "sendVstMidiEvents" })
        EXPECT_EQ (canDo (midi), -1) << midi;

    EXPECT_EQ (canDo ("MPE"), 0);
}

TEST_F (HostedPlugin, PublishesElevenParametersWithTheirNamesAndTexts)
{
    struct Expected { const char* name; const char* text; };
    const Expected expected[] = {
        { "Plugin Enable", "On" },  { "Mix", "100" },        { "Mono", "Off" },
        { "Polarity L", "Off" },    { "Polarity R", "Off" }, { "L/R Swap", "Off" },
        { "Lofi Enabled", "Off" },  { "Lofi Link", "On" },   { "Input Channels", "Left + Right" },
        { "Output Channels", "Left + Right" },               { "Pan Law", "-6dB" },
    };

    // Fatal, because the loop indexes eleven entries and a shorter list would be read past its
    // end.
    ASSERT_EQ (plugin->getParameters().size(), 11);

    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ (parameter (i).getName (64), expected[i].name) << i;
        EXPECT_EQ (parameter (i).getCurrentValueAsText(), expected[i].text) << i;
    }

    char label[64] = {};
    TestHost::dispatch (*plugin, effGetParamLabel, 1, 0, label, 0.0f);
    EXPECT_STREQ (label, " %");
}

TEST_F (HostedPlugin, SnapsHostSetNormalisedValues)
{
    // Mix moves in whole percent: 0.376 is 37.6 %, which rounds to 38, and the host then reads
    // back 0.38 instead of the value it sent.
    parameter (1).setValue (0.376f);
    EXPECT_EQ (parameter (1).getCurrentValueAsText(), "38");
    EXPECT_FLOAT_EQ (parameter (1).getValue(), 0.38f);

    parameter (10).setValue (0.5f);
    EXPECT_EQ (parameter (10).getCurrentValueAsText(), "-3dB");
}
