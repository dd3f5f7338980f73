/*
 * Feeds the preset reader documents it must refuse and documents it must accept, and checks
 * whether an element tree or null comes back. Input that could block, loop or exhaust the stack
 * goes through readOnSmallStack, which runs the read on its own thread and reports a timeout as an
 * empty optional. Other checks call read, parse or isValidText directly. The string helpers build
 * XML of a chosen depth or with one suspect fragment in a complete document. The limits are tested
 * from both sides: 32 levels pass and 33 fail, 65536 bytes pass and one more fails.
 */
#include "PresetFileReader.h"
#include "TempPresetFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace
{
    //==============================================================================
    // Reads on a thread with a 1 MiB stack, as some hosts give theirs, and gives up
    // waiting after a generous while, so a reader that hangs fails the test instead
    // of stalling the whole run.
    class SmallStackReader : public juce::Thread
    {
    public:
        // The stack size is in bytes: 1 << 20 is 1048576. It has to be set in the constructor,
        // before the thread starts.
        explicit SmallStackReader (juce::File f)  : juce::Thread ("preset reader", 1 << 20), file (std::move (f)) {}

        void run() override
        {
            // Only success or refusal is kept. The element tree is destroyed here, on the small
            // stack, so tearing down a deep tree is exercised as well as building it.
            parsed = PresetFileReader::read (file) != nullptr;
            // Must come after parsed is stored, because the waiting thread reads parsed once this
            // event wakes it.
            finished.signal();
        }

        // Held by value, so a thread left running after a timeout doesn't depend on the caller's
        // File, which may be gone by then.
        juce::File file;
        std::atomic<bool> parsed { false };
        juce::WaitableEvent finished;
    };

    // Gives three outcomes: true when a document came back, false when the reader returned null,
    // and an empty optional when it didn't finish in time. Callers assert has_value() before
    // dereferencing, so a hang is never mistaken for a refusal.
    std::optional<bool> readOnSmallStack (const juce::File& file)
    {
        auto reader = std::make_unique<SmallStackReader> (file);
        reader->startThread();

        // The wait is in milliseconds, so 30 seconds. A reader that finishes before the wait
        // begins is still noticed, because the signal leaves the event set.
        if (! reader->finished.wait (30000))
        {
            // Letting the unique_ptr delete the object here would destroy file and finished while
            // run() is still using them.
            reader.release(); // still running: left behind rather than joined for ever
            return std::nullopt;
        }

        // The event fires just before run() returns, so the thread may still be winding down. It
        // has to end before reader is destroyed at the end of this function.
        reader->stopThread (1000);
        return reader->parsed.load();
    }

    // Zero times gives an empty string. The count must not be negative, since the cast for reserve
    // would turn it into a huge size.
    std::string repeat (const std::string& s, int times)
    {
        std::string result;
        result.reserve (s.size() * (size_t) times);

        for (int i = 0; i < times; ++i)
            result += s;

        return result;
    }

    // Builds depth elements inside one another, seven bytes per level: nested (2) is
    // <a><a></a></a>. A root placed around it adds one more level to the count.
    std::string nested (int depth)
    {
        return repeat ("<a>", depth) + repeat ("</a>", depth);
    }

    // Must stay above hostileTexts: both are initialised at start-up in the order they are
    // defined, and the table is built from this string.
    const std::string extras = "<Extras PluginVersion=\"196620\" PluginID=\"1417032561\"/>";

    // Puts body inside an otherwise complete document, so that a refusal can be put down to body
    // itself. It uses the CRLF line ends and the blank line after the declaration shown below.
    std::string wrapped (const std::string& body)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Parameters>\r\n  " + body
               + "\r\n  " + extras + "\r\n</Parameters>\r\n";
    }

    std::unique_ptr<juce::XmlElement> parse (const std::string& bytes)
    {
        // The length is passed explicitly, so NUL bytes inside the string reach the parser instead
        // of ending the text early.
        return PresetFileReader::parse (bytes.data(), bytes.size());
    }

    //==============================================================================
    struct TextCase
    {
        const char* what;
        // A std::string rather than a C string, because some cases contain NUL. Those give their
        // length by hand, such as 26 for the NUL byte case; without it the text would stop after
        // id="x.
        std::string bytes;
    };

    // GoogleTest finds this overload by argument type and uses it when it prints a parameter.
    // Without it, a failure would show a raw dump of the struct instead of the label.
    void PrintTo (const TextCase& c, std::ostream* os)  { *os << c.what; }

    //==============================================================================
    // Each of these sent the framework's reader into unbounded memory, recursion or
    // time, or read past its buffer, or is a construct the reader refuses with them.
    const std::vector<TextCase> hostileTexts
    {
        { "external DTD on a device",
          "<?xml version=\"1.0\"?>\n<!DOCTYPE Parameters SYSTEM \"/dev/zero\">\n<Parameters a=\"&x;\">" + extras + "</Parameters>" },
        { "parameter entity naming a system file",
          "<!DOCTYPE P [<!ENTITY % f SYSTEM \"/etc/passwd\"> <!ENTITY x %f; >]><Parameters a=\"&x;\">" + extras + "</Parameters>" },
        { "parameter entity with a relative path",
          "<!DOCTYPE P [<!ENTITY % f SYSTEM \"../../../../etc/hostname\"> <!ENTITY x %f; >]><Parameters a=\"&x;\">" + extras + "</Parameters>" },
        { "entity that doubles its text",
          "<!DOCTYPE P [<!ENTITY x \"abc;Y&\">]><Parameters a=\"&x;\">" + extras + "</Parameters>" },
        { "entity that recurses into itself",
          "<!DOCTYPE P [<!ENTITY x \"&&&x;\">]><Parameters a=\"&x;\">" + extras + "</Parameters>" },
        { "entity that loops for ever",
          "<!DOCTYPE P [<!ENTITY x \"abc;&d\">]><Parameters a=\"&x;\">" + extras + "</Parameters>" },
        { "entity declaration without a doctype", "<!ENTITY x \"y\"><Parameters>" + extras + "</Parameters>" },
        { "doctype in lower case", "<!doctype Parameters><Parameters>" + extras + "</Parameters>" },
        { "processing instruction in content (31 bytes)", "<Parameters><?x?>y</Parameters>" },
        { "processing instruction before the root", "<?x?><Parameters>" + extras + "</Parameters>" },
        { "second XML declaration", "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><Parameters>" + extras + "</Parameters>" },
        { "processing instruction after the root", "<Parameters>" + extras + "</Parameters><?x?>" },
        { "processing instruction inside a tag", "<Parameters <?x?>>" + extras + "</Parameters>" },
        { "9,000 nested elements (63 KB)", "<Parameters>" + nested (9000 - 1) + "</Parameters>" },
        { "33 nested elements", "<Parameters>" + nested (32) + extras + "</Parameters>" },
        { "33rd level an empty element", "<Parameters>" + repeat ("<a>", 31) + "<b/>" + repeat ("</a>", 31) + "</Parameters>" },
        { "ends inside a two-byte character", wrapped ("<PARAM id=\"x\" value=\"1.0\"/>") + "\xc3" },
        { "ends inside a three-byte character in a value", "<Parameters><PARAM id=\"\xe2\x82" },
        { "NUL byte", wrapped (std::string ("<PARAM id=\"x\0\" value=\"1\"/>", 26)) },
        { "lone continuation byte", wrapped ("<PARAM id=\"\x80\"/>") },
        { "overlong slash", wrapped ("<PARAM id=\"\xc0\xaf\"/>") },
        { "encoded surrogate", wrapped ("<PARAM id=\"\xed\xa0\x80\"/>") },
        { "past U+10FFFF", wrapped ("<PARAM id=\"\xf4\x90\x80\x80\"/>") },
        { "UTF-16 text", std::string ("\xff\xfe<\0P\0/\0>\0", 10) },
        { "empty character reference", wrapped ("<PARAM id=\"&#;\"/>") },
        { "empty hex reference", wrapped ("<PARAM id=\"&#x;\"/>") },
        { "reference to NUL", wrapped ("<PARAM id=\"&#0;\"/>") },
        { "reference to a surrogate", wrapped ("<PARAM id=\"&#xD800;\"/>") },
        { "reference past U+10FFFF", wrapped ("<PARAM id=\"&#x110000;\"/>") },
        { "reference with a letter", wrapped ("<PARAM id=\"&#12a;\"/>") },
        { "reference with too many digits", wrapped ("<PARAM id=\"&#0000000000065;\"/>") },
        { "reference without semicolon", wrapped ("<PARAM id=\"&#65\"/>") },
        { "undeclared entity", wrapped ("<PARAM id=\"&x;\"/>") },
        { "entity holding markup", "<Parameters>&<a><b><c>;" + extras + "</Parameters>" },
        { "ampersand alone in text", "<Parameters>a & b" + extras + "</Parameters>" },
        { "unterminated comment", "<Parameters><!-- " + extras + "</Parameters>" },
        { "unterminated CDATA", "<Parameters><![CDATA[ " + extras + "</Parameters>" },
        { "unterminated attribute value", "<Parameters a=\"" + extras },
        { "unquoted attribute value", "<Parameters a=b>" + extras + "</Parameters>" },
        { "unclosed root", "<Parameters>" + extras },
        { "unterminated end tag", "<Parameters>" + extras + "</Parameters" },
        { "text before the root", "x<Parameters>" + extras + "</Parameters>" },
        { "second root", "<Parameters>" + extras + "</Parameters><Parameters/>" },
        { "no root", "<?xml version=\"1.0\"?>\r\n" },
        { "only blanks", " \r\n " },
    };

    // The depth cases sit just past the limit: the root plus nested (32) is 33 levels, and the
    // root plus 31 <a> elements makes <b/> the 33rd. The 9,000 level case is 8999 * 7 + 25 = 63018
    // bytes, which is below the size limit, so its depth has to be what refuses it.
    class HostileTextTest : public ::testing::TestWithParam<TextCase> {};
}

//==============================================================================
TEST_P (HostileTextTest, IsRefusedFromAFileOnASmallStack)
{
    TempPresetFolder presets;
    const auto& bytes = GetParam().bytes;
    const auto file = presets.writeBytes ("Hostile.qrvx", bytes.data(), bytes.size());

    // The threaded read comes first on purpose. If it hangs, the assertion below ends the test
    // before the direct parse call, which has no timeout, can hang the whole run.
    const auto parsed = readOnSmallStack (file);

    ASSERT_TRUE (parsed.has_value()) << "the reader did not return";
    EXPECT_FALSE (*parsed);
    // Checks the in-memory entry point with the same bytes, so the refusal can't come from file
    // handling alone.
    EXPECT_EQ (parse (bytes), nullptr);
}

// Makes one test per table entry, numbered by position, as in
// PresetFileReader/HostileTextTest.IsRefusedFromAFileOnASmallStack/0. Inserting an entry in the
// middle shifts the later numbers.
INSTANTIATE_TEST_SUITE_P (PresetFileReader, HostileTextTest, ::testing::ValuesIn (hostileTexts));

//==============================================================================
TEST (PresetFileReader, RefusesAnExternalDtdBesideThePresetWithoutCopyingIt)
{
    TempPresetFolder presets;
    // Both targets really exist beside the preset, so the references below could be resolved, and
    // a refusal can't be explained by a missing file.
    presets.write ("secret.dtd", "<!ENTITY s \"TOPSECRET\">");
    presets.write ("secret.txt", "TOPSECRET");

    // Read by the framework from the file, both put TOPSECRET into the attribute.
    for (auto* text : { "<!DOCTYPE Parameters SYSTEM \"secret.dtd\"><Parameters a=\"&s;\"><Extras PluginID=\"1\"/></Parameters>",
                        "<!DOCTYPE P [<!ENTITY % f SYSTEM \"secret.txt\"> <!ENTITY y %f; >]><Parameters a=\"&y;\"/>" })
    {
        const auto file = presets.write ("Beside.qrvx", text);
        const auto parsed = readOnSmallStack (file);

        ASSERT_TRUE (parsed.has_value()) << text;
        EXPECT_FALSE (*parsed) << text;
    }
}

TEST (PresetFileReader, ReadsOnlyRegularFilesAndLinksToThem)
{
    TempPresetFolder presets;
    const auto preset = presets.writePreset ("Real.qrvx");

    const auto fifo = presets.folder.getChildFile ("Fifo.qrvx");
    // Nothing ever opens this pipe for writing, so an ordinary blocking open for reading would
    // wait for ever. Mode 0600 gives the owner read access, so permissions aren't what refuses it.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    const auto linkToPreset = presets.folder.getChildFile ("LinkToReal.qrvx");
    const auto linkToFifo = presets.folder.getChildFile ("LinkToFifo.qrvx");
    const auto linkToZero = presets.folder.getChildFile ("LinkToZero.qrvx");
    // The call is made on the target and takes the link's path as its argument; false means an
    // existing file there isn't replaced.
    ASSERT_TRUE (preset.createSymbolicLink (linkToPreset, false));
    ASSERT_TRUE (fifo.createSymbolicLink (linkToFifo, false));
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (linkToZero, false));

    // The folder carries the preset extension, so its name alone doesn't give it away.
    const auto subFolder = presets.folder.getChildFile ("Folder.qrvx");
    ASSERT_TRUE (subFolder.createDirectory());

    struct Case { juce::File file; bool expected; };

    // A link is judged by what it leads to: the one to the preset is accepted, those to the pipe
    // and the device are not. /dev/zero never reaches an end, while /dev/null ends at once and
    // must still be refused. The last two cases are a path with nothing there and an empty File.
    for (const auto& c : { Case { preset, true }, Case { linkToPreset, true },
                           Case { fifo, false }, Case { linkToFifo, false },
                           Case { juce::File ("/dev/zero"), false }, Case { linkToZero, false },
                           Case { juce::File ("/dev/null"), false },
                           Case { subFolder, false },
                           Case { presets.folder.getChildFile ("Missing.qrvx"), false },
                           Case { juce::File(), false } })
    {
        const auto parsed = readOnSmallStack (c.file);

        ASSERT_TRUE (parsed.has_value()) << c.file.getFullPathName();
        EXPECT_EQ (*parsed, c.expected) << c.file.getFullPathName();
    }
}

TEST (PresetFileReader, TakesAtMost64KiB)
{
    TempPresetFolder presets;
    const auto body = wrapped ("<!-- -->");
    // The body is 141 bytes, which leaves 65395 spaces of padding. The subtraction is unsigned, so
    // the body must stay shorter than the limit.
    const auto padding = PresetFileReader::maxFileSize - body.size();

    const auto atLimit = body + std::string (padding, ' ');
    const auto overLimit = atLimit + " ";
    // The padding follows maxFileSize, so the other checks would still pass if that constant
    // changed. This one ties it to 65536 bytes.
    ASSERT_EQ (atLimit.size(), 64u * 1024u);

    EXPECT_NE (PresetFileReader::read (presets.writeBytes ("AtLimit.qrvx", atLimit.data(), atLimit.size())), nullptr);
    // The only difference from the accepted file is one more trailing space, so size is the sole
    // reason for refusal.
    EXPECT_EQ (PresetFileReader::read (presets.writeBytes ("OverLimit.qrvx", overLimit.data(), overLimit.size())), nullptr);

    // A million nested elements: refused by size before anything is parsed.
    const auto deep = nested (1000000);
    // Seven million bytes. It's read on the small stack because a recursive parse at this depth
    // would overflow it.
    const auto parsed = readOnSmallStack (presets.writeBytes ("Deep.qrvx", deep.data(), deep.size()));
    ASSERT_TRUE (parsed.has_value());
    EXPECT_FALSE (*parsed);
}

//==============================================================================
TEST (PresetFileReader, ReadsWhatThePluginWritesAsTheFrameworkWould)
{
    TempPresetFolder presets;
    const auto file = presets.writePreset ("Warm.qrvx");

    const auto document = PresetFileReader::read (file);
    const auto reference = juce::XmlDocument::parse (TempPresetFolder::presetText());

    ASSERT_NE (document, nullptr);
    ASSERT_NE (reference, nullptr);
    // Passing false makes the order of attributes count as well as their names and values.
    EXPECT_TRUE (document->isEquivalentTo (reference.get(), false));
    // Equivalence alone would also hold if both parsers returned the same wrong tree, so the
    // root's name and the plugin ID are checked against known values.
    EXPECT_EQ (document->getTagName(), "Parameters");
    EXPECT_EQ (document->getChildByName ("Extras")->getIntAttribute ("PluginID"), TempPresetFolder::pluginId);
}

TEST (PresetFileReader, AcceptsOrdinaryXml)
{
    struct Case { const char* what; std::string bytes; const char* expectedValue; };

    // Each root carries a v attribute, and its decoded value shows that the content was read and
    // not merely accepted. Markup that is refused elsewhere is allowed inside comments and CDATA,
    // where it is plain text. The depth cases reach exactly 32 levels: the root plus nested (31),
    // and the root plus 30 <a> elements around <b/>.
    const std::vector<Case> cases
    {
        { "byte order mark", "\xef\xbb\xbf<P v=\"1\"/>", "1" },
        { "blank before the declaration", "\r\n <?xml version=\"1.0\"?><P v=\"1\"/>", "1" },
        { "comments around and inside", "<!-- a --><P v=\"1\"><!-- <!DOCTYPE x> <?x?> --></P><!-- b -->\n", "1" },
        { "CDATA holding markup", "<P v=\"1\"><![CDATA[<!DOCTYPE x [<!ENTITY y \"z\">]> <?x?> &y;]]></P>", "1" },
        { "predefined entities", "<P v=\"&lt;&amp;&gt;&quot;&apos;\"/>", "<&>\"'" },
        { "character references", "<P v=\"&#65;&#x42;&#X43;&#233;&#x1F600;&#1;\"/>", "ABC\xc3\xa9\xf0\x9f\x98\x80\x01" },
        { "single quotes and LF line ends", "<?xml version='1.0'?>\n<P\n  v='1'\n/>\n", "1" },
        { "names as the framework takes them", "<a:b-c.d_e v=\"1\"/>", "1" },
        { "non-ASCII values and text", "<P v=\"\xc3\xa9\">\xe2\x82\xac</P>", "\xc3\xa9" },
        { "32 nested elements", "<P v=\"1\">" + nested (31) + "</P>", "1" },
        { "32nd level an empty element", "<P v=\"1\">" + repeat ("<a>", 30) + "<b/>" + repeat ("</a>", 30) + "</P>", "1" },
    };

    for (const auto& c : cases)
    {
        const auto document = parse (c.bytes);

        ASSERT_NE (document, nullptr) << c.what;
        // The expected values are raw UTF-8 bytes, so they are decoded before comparing: \xc3\xa9
        // is one character, not two.
        EXPECT_EQ (document->getStringAttribute ("v"), juce::String::fromUTF8 (c.expectedValue)) << c.what;
    }
}

TEST (PresetFileReader, ChecksTextAsStrictUtf8WithoutNul)
{
    struct Case { std::string bytes; bool valid; };

    // The valid cases are the first and last characters of each multi-byte length, such as U+0080
    // and U+07FF for two bytes, plus U+E000, the first after the surrogates. The invalid ones lie
    // just outside: \xc1\xbf is an overlong U+007F, \xed\xbf\xbf is the last surrogate, and \xf5
    // starts beyond U+10FFFF. The rest are cut short or have a wrong second byte.
    for (const auto& c : { Case { "plain", true }, Case { "\xc2\x80\xdf\xbf", true }, Case { "\xe0\xa0\x80\xef\xbf\xbf", true },
                           Case { "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", true }, Case { "\xee\x80\x80", true },
                           Case { std::string ("a\0b", 3), false }, Case { "\xc1\xbf", false }, Case { "\xe0\x9f\xbf", false },
                           Case { "\xed\xbf\xbf", false }, Case { "\xf0\x8f\xbf\xbf", false }, Case { "\xf5\x80\x80\x80", false },
                           Case { "\xff", false }, Case { "\xc2", false }, Case { "\xe2\x82", false }, Case { "\xe2\x28\xa1", false } })
    {
        // The bytes are reported in hex because many of them can't be printed as text.
        EXPECT_EQ (PresetFileReader::isValidText (c.bytes.data(), c.bytes.size()), c.valid)
            << juce::String::toHexString (c.bytes.data(), (int) c.bytes.size());
    }
}
