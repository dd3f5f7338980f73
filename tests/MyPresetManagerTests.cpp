/*
 * Drives a preset bar, MyPresetManager, through real mouse and key events and checks what the user
 * would see and what its listeners are told. The fixture puts the bar in a desktop window, points
 * it at a temporary folder and registers a listener that writes each call to a shared log. Most
 * cases act through the window, pump the message loop and compare the log, the item list and the
 * selection with expected values. Saving is split between both sides: the bar announces it, the
 * listener's hook writes the file, and the bar then looks at what was written. Layout, validity
 * and number parsing are checked directly on the class without a window.
 */
#include "MessagePump.h"
#include "MyPresetManager.h"
#include "SyntheticMouse.h"
#include "TempPresetFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
    //==============================================================================
    struct Call
    {
        std::string what;
        // Copied from the bar during the call, so the record stays readable after a callback has
        // deleted the bar.
        bool saveAsDefault;
        int tag;

        // Lets whole logs be compared with EXPECT_EQ, which checks the number and order of calls
        // as well as their content.
        bool operator== (const Call& other) const
        {
            return what == other.what && saveAsDefault == other.saveAsDefault && tag == other.tag;
        }
    };

    // GoogleTest finds this by argument-dependent lookup when a comparison fails. The flag prints
    // as 0 or 1, so a default save seen by listener 1 reads "saved(1) #1".
    void PrintTo (const Call& c, std::ostream* os)  { *os << c.what << "(" << c.saveAsDefault << ") #" << c.tag; }

    // Records every call into a shared log, tagged with which listener took it.
    struct RecordingListener : public MyPresetManager::Listener
    {
        // The log is held by reference and must outlive the listener. Several listeners can share
        // one log, which is how their relative order becomes visible.
        RecordingListener (std::vector<Call>& logToUse, int tagToUse)  : log (logToUse), tag (tagToUse) {}

        void PresetChanged (MyPresetManager* bar) override
        {
            // The record is made before the hook runs, because a hook may delete the bar and its
            // flag could not be read afterwards.
            log.push_back ({ "changed", bar->saveAsDefault, tag });

            // Calling an empty std::function throws, so an unset hook is skipped and the listener
            // merely records.
            if (onChanged)
                onChanged (bar);
        }

        void PresetSaved (MyPresetManager* bar) override
        {
            log.push_back ({ "saved", bar->saveAsDefault, tag });

            if (onSaved)
                onSaved (bar);
        }

        std::vector<Call>& log;
        int tag;
        // Optional reactions, run inside the bar's own callback. Tests use them to write a file or
        // to destroy the bar at that moment.
        std::function<void (MyPresetManager*)> onChanged, onSaved;
    };

    // What the editor's writer does for a named save, reduced to the file.
    void writeNamedPreset (MyPresetManager* bar)
    {
        // A default save has no name to use, so it writes nothing here. For a named one the label
        // still holds the typed text during the callback: "Warm" becomes Warm.qrvx in the bar's
        // folder.
        if (! bar->saveAsDefault)
            bar->presetFolder.getChildFile (bar->nameLabel.getText() + ".qrvx")
                .replaceWithText (TempPresetFolder::presetText(), false, false, nullptr);
    }

    void pumpMessages()
    {
        // Runs the message loop for 30 ms so that posted work, such as the combo box's
        // asynchronous change notification, is delivered before the test looks at the result.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        // ASSERT_TRUE returns from this function alone: the failure is recorded, but the calling
        // test carries on. It also needs a void function, so the fixture's constructor can use it
        // through this helper but not directly.
        ASSERT_TRUE (dispatchPendingMessages());
    }

    //==============================================================================
    // A bar of 700 x 45 in a window on the desktop, driven through the window's peer.
    class PresetBar : public ::testing::Test
    {
    protected:
        PresetBar()
        {
            // The onDesktop member was initialised before this body runs, so the window is already
            // on the desktop when it gets its size and its child.
            window.setSize (700, 45);
            window.addAndMakeVisible (*bar);
            bar->setBounds (0, 0, 700, 45);
            bar->presetFolder = presets.folder;
            // Without an accepted ID the bar rejects each preset file, and addPreset would list
            // nothing.
            bar->acceptedPluginIds.push_back (TempPresetFolder::pluginId);
            bar->addListener (&listener);
            pumpMessages();
        }

        ~PresetBar() override
        {
            // The destructor body runs before the members are destroyed, so messages still in the
            // queue are delivered while the window and the folder exist.
            pumpMessages();
        }

        // Lists a sub-folder as the editor does: files first, then the copied sub-menu.
        void listSubFolder (const juce::String& name, const juce::StringArray& presetNames)
        {
            SearchablePopupMenu entry;

            for (auto& presetName : presetNames)
            {
                // The file goes in first, so the new size is its item ID. IDs start at 1: the
                // first file of an empty bar becomes item 1 and sits at presetFiles[0].
                bar->presetFiles.push_back (presets.writePreset (name + "/" + presetName + ".qrvx"));
                entry.menu.addItem ((int) bar->presetFiles.size(), presetName);
            }

            // The menu has to be complete by now. addSubMenu takes it by value, so items added to
            // entry.menu later would not show up in the box.
            bar->presetBox.getRootMenu()->addSubMenu (name, entry.menu);
            entry.name = name;
            bar->subMenus.push_back (entry);
        }

        void listTopLevel (const juce::StringArray& presetNames)
        {
            // Goes through the bar's own validity check and ID numbering, unlike listSubFolder,
            // which fills the lists by hand. Sub-folders are listed first in these tests, so their
            // items take the lower IDs.
            for (auto& presetName : presetNames)
                bar->addPreset (presets.writePreset (presetName + ".qrvx"));
        }

        juce::Point<float> centreOf (juce::Component& c)
        {
            // Converts from the component's own coordinates to the window's. The next button at
            // (50, 0) with size 45 x 45 has the local centre (22, 22), which gives (72, 22).
            return window.getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
        }

        // A click, never a drag or a double click; the mouse leaves for the gap
        // left of the box after it.
        void click (juce::Component& c, juce::ModifierKeys keys = {})
        {
            SyntheticMouse::click (window, centreOf (c), keys);
            // With the 700 x 45 layout the next button ends at x = 95 and the box starts at x =
            // 100, so x = 98 lies over neither of them.
            SyntheticMouse::send (window, { 98.0f, 1.0f }, {}, 10);
        }

        // The text editor answers Return and Escape through a posted message.
        void press (const juce::KeyPress& key)
        {
            // The peer passes the key to whichever component has keyboard focus, so this also
            // depends on the bar having given focus to the right one.
            window.getPeer()->handleKeyPress (key);
            pumpMessages();
        }

        void type (const juce::String& text)
        {
            // Characters are sent one by one and nothing is pumped here. When the prompt is fully
            // highlighted, the first character replaces it and the rest are appended.
            for (auto c : text)
                window.getPeer()->handleKeyPress (juce::KeyPress ((int) c, {}, c));
        }

        // Naming and listing share one area of the bar. Both visibilities are tested, so a
        // half-finished switch, with both or neither showing, satisfies neither of these two
        // helpers.
        bool isNaming()  { return bar->nameLabel.isVisible() && ! bar->presetBox.isVisible(); }
        bool isListing() { return ! bar->nameLabel.isVisible() && bar->presetBox.isVisible(); }

        // Walks the combo box's flat item list, which includes the items inside sub-menus but not
        // the sub-menu entries themselves.
        std::vector<juce::String> itemTexts()
        {
            std::vector<juce::String> texts;

            for (int i = 0; i < bar->presetBox.getNumItems(); ++i)
                texts.push_back (bar->presetBox.getItemText (i));

            return texts;
        }

        TempPresetFolder presets;
        // Declared before the bar, so the bar is destroyed first, while its parent window still
        // exists.
        juce::Component window;
        // Held by pointer so that a test can replace the bar, or delete it from inside one of its
        // own callbacks.
        std::unique_ptr<MyPresetManager> bar = std::make_unique<MyPresetManager>();
        std::vector<Call> log;
        // Refers to the log above it, so the log must stay declared first. Tag 1 marks this
        // listener wherever a test adds others.
        RecordingListener listener { log, 1 };
        SyntheticMouse::OnDesktop onDesktop { window }; // also quiets a bare X server's errors
    };

    // The calls expected from the fixture's own listener, hence tag 1.
    const Call savedNamed { "saved", false, 1 };
    const Call savedDefault { "saved", true, 1 };
}

//==============================================================================
TEST (MyPresetManager, BuildsItsChildrenInOrder)
{
    MyPresetManager bar;

    // The child index is also the stacking order in JUCE, with later children in front. The
    // backdrop has to come before the label or it would cover it.
    const std::vector<juce::Component*> expected { &bar.presetBox, &bar.nameBackdrop, &bar.nameLabel,
                                                   &bar.nextButton, &bar.prevButton, &bar.folderButton, &bar.saveButton };
    ASSERT_EQ (bar.getNumChildComponents(), (int) expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (bar.getChildComponent ((int) i), expected[i]) << i;

    EXPECT_TRUE (bar.presetBox.isVisible());
    // The backdrop and the label have the same bounds as the box, so they start hidden and appear
    // when a name is being entered.
    EXPECT_FALSE (bar.nameBackdrop.isVisible());
    EXPECT_FALSE (bar.nameLabel.isVisible());
    EXPECT_EQ (bar.presetBox.getTextWhenNothingSelected(), "--- Presets ---");
    EXPECT_EQ (bar.presetBox.getSelectedId(), 0);
    // The plain and the editing colours are set alike, so the label looks the same before, during
    // and after an edit.
    EXPECT_EQ (bar.nameLabel.findColour (juce::Label::backgroundColourId), juce::Colours::white);
    EXPECT_EQ (bar.nameLabel.findColour (juce::Label::backgroundWhenEditingColourId), juce::Colours::white);
    EXPECT_EQ (bar.nameLabel.findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_EQ (bar.nameLabel.findColour (juce::Label::textWhenEditingColourId), juce::Colours::black);

    for (auto* b : { &bar.nextButton, &bar.prevButton, &bar.saveButton, &bar.folderButton })
    {
        EXPECT_TRUE (b->isVisible());
        EXPECT_FALSE (b->getClickingTogglesState());
        EXPECT_TRUE (b->getButtonText().isEmpty());
        EXPECT_FALSE (b->pathOff.isEmpty());
    }

    EXPECT_FLOAT_EQ (bar.nextButton.pathMargin, 0.2f);
    EXPECT_FLOAT_EQ (bar.prevButton.pathMargin, 0.2f);
    EXPECT_FLOAT_EQ (bar.saveButton.pathMargin, 0.2f);
    EXPECT_FLOAT_EQ (bar.folderButton.pathMargin, 0.15f);
    EXPECT_FALSE (bar.saveAsDefault);
    EXPECT_FALSE (bar.excludeFromPresets);
}

TEST (MyPresetManager, IconsHaveTheirShapes)
{
    MyPresetManager bar;

    // The expected values are left, top, right and bottom, not width and height: this shape is
    // 359.557 - 152.443 = 207.114 wide.
    EXPECT_EQ (bar.nextIcon.getBounds(), juce::Rectangle<float>::leftTopRightBottom (152.443f, 136.417f, 359.557f, 375.583f));
    EXPECT_TRUE (bar.nextIcon.contains (200.0f, 256.0f));

    // Turned about the origin: pointing left, at negative coordinates.
    const auto prev = bar.prevIcon.getBounds();
    // A half turn about the origin negates both coordinates, so the next icon's right edge at
    // 359.557 becomes the left edge at -359.557, and its top at 136.417 becomes the bottom. The
    // tolerance absorbs rounding in the rotation.
    EXPECT_NEAR (prev.getX(), -359.557f, 1.0e-3f);
    EXPECT_NEAR (prev.getBottom(), -136.417f, 1.0e-3f);
    EXPECT_TRUE (bar.prevIcon.contains (-200.0f, -256.0f));
    // This point is inside the bounding box but outside the outline, so it tests the direction of
    // the shape and not just its extent.
    EXPECT_FALSE (bar.prevIcon.contains (-340.0f, -160.0f));

    EXPECT_EQ (bar.folderIcon.getBounds(), juce::Rectangle<float>::leftTopRightBottom (0.0f, 23.0f, 477.0f, 454.0f));
    EXPECT_TRUE (bar.folderIcon.contains (60.0f, 40.0f));     // the tab
    EXPECT_FALSE (bar.folderIcon.contains (400.0f, 40.0f));   // beside the tab
    EXPECT_TRUE (bar.folderIcon.contains (240.0f, 100.0f));   // back panel
    EXPECT_FALSE (bar.folderIcon.contains (240.0f, 155.0f));  // the gap
    EXPECT_TRUE (bar.folderIcon.contains (240.0f, 300.0f));   // front panel

    EXPECT_EQ (bar.saveIcon.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 407.0f, 407.0f));
    EXPECT_TRUE (bar.saveIcon.contains (200.0f, 300.0f));     // body
    EXPECT_FALSE (bar.saveIcon.contains (400.0f, 5.0f));      // the cut corner
    EXPECT_FALSE (bar.saveIcon.contains (120.0f, 100.0f));    // hollow label window
    EXPECT_TRUE (bar.saveIcon.contains (235.0f, 100.0f));     // slot inside the window
    // Under non-zero winding a hole stays empty when the inner outline runs against the outer one
    // and the two cancel to zero. Reversing a sub-path, or switching the rule, can change the
    // hollow window and the slot checked above.
    EXPECT_TRUE (bar.saveIcon.isUsingNonZeroWinding());
}

//==============================================================================
TEST (MyPresetManager, LaysOutA700By45Bar)
{
    MyPresetManager bar;
    // The bar's offset of (10, 20) must not leak into the children, whose bounds are relative to
    // the bar.
    bar.setBounds (10, 20, 700, 45);

    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (10, 20, 700, 45));
    EXPECT_EQ (bar.prevButton.getBounds(), juce::Rectangle<int> (0, 0, 45, 45));
    EXPECT_EQ (bar.nextButton.getBounds(), juce::Rectangle<int> (50, 0, 45, 45));
    // Each side holds two square buttons as wide as the bar is high, each followed or preceded by
    // a gap of 5: 2 x (45 + 5) = 100. That leaves 700 - 200 = 500 in the middle.
    EXPECT_EQ (bar.displayArea, juce::Rectangle<float> (100.0f, 0.0f, 500.0f, 45.0f));
    EXPECT_EQ (bar.presetBox.getBounds(), juce::Rectangle<int> (100, 0, 500, 45));
    EXPECT_EQ (bar.nameLabel.getBounds(), juce::Rectangle<int> (100, 0, 500, 45));
    EXPECT_EQ (bar.nameBackdrop.getBounds(), juce::Rectangle<int> (100, 0, 500, 45));
    EXPECT_EQ (bar.saveButton.getBounds(), juce::Rectangle<int> (605, 0, 45, 45));
    EXPECT_EQ (bar.folderButton.getBounds(), juce::Rectangle<int> (655, 0, 45, 45));
    // The font height is 0.6 of the bar height: 0.6 x 45 = 27.
    EXPECT_FLOAT_EQ (bar.nameLabel.getFont().getHeight(), 27.0f);

    // The buttons' own setBounds fitted the icons: 0.2 x 45 = 9 on each side, 0.15 x 45 = 6.
    for (auto* b : { &bar.prevButton, &bar.nextButton, &bar.saveButton })
        EXPECT_TRUE (juce::Rectangle<float> (9.0f, 9.0f, 27.0f, 27.0f).expanded (1.0e-3f).contains (b->pathOff.getBounds()));

    // The margin 0.15 x 45 is 6.75, cut to the whole number 6, so the icon spans 45 - 2 x 6 = 33
    // pixels.
    const auto folder = bar.folderButton.pathOff.getBounds();
    EXPECT_NEAR (folder.getX(), 6.0f, 1.0e-3f);
    EXPECT_NEAR (folder.getWidth(), 33.0f, 1.0e-3f);
}

TEST (MyPresetManager, LayoutFollowsTheSize)
{
    struct Case { int w, h; juce::Rectangle<int> prev, next, save, folder; juce::Rectangle<float> display; float font; };

    // In the last row the buttons are 67 wide, so the display starts at 2 x 72 = 144 and is 1050 -
    // 288 = 762 wide. Save follows at 144 + 762 + 5 = 911 and folder at 911 + 72 = 983, which ends
    // exactly at 1050. Its font height is written as a product to get the same float rounding as
    // the computed one.
    for (const auto& c : { Case { 700, 45, { 0, 0, 45, 45 }, { 50, 0, 45, 45 }, { 605, 0, 45, 45 }, { 655, 0, 45, 45 }, { 100, 0, 500, 45 }, 27.0f },
                           Case { 300, 30, { 0, 0, 30, 30 }, { 35, 0, 30, 30 }, { 235, 0, 30, 30 }, { 270, 0, 30, 30 }, { 70, 0, 160, 30 }, 18.0f },
                           Case { 1050, 67, { 0, 0, 67, 67 }, { 72, 0, 67, 67 }, { 911, 0, 67, 67 }, { 983, 0, 67, 67 }, { 144, 0, 762, 67 }, 0.6f * 67.0f } })
    {
        const auto layout = MyPresetManager::computeLayout (c.w, c.h);
        EXPECT_EQ (layout.prev, c.prev);
        EXPECT_EQ (layout.next, c.next);
        EXPECT_EQ (layout.save, c.save);
        EXPECT_EQ (layout.folder, c.folder);
        EXPECT_EQ (layout.displayArea, c.display);
        EXPECT_FLOAT_EQ (layout.labelFontHeight, c.font);
    }
}

//==============================================================================
TEST_F (PresetBar, StepsThroughItemIdsAcrossMenusWithoutWrapping)
{
    // The sub-menu takes IDs 1 to 3 and the top level 4 and 5, so a step between 3 and 4 crosses
    // from one menu to the other.
    listSubFolder ("Bass", { "Deep", "Round", "Sub" });
    listTopLevel ({ "Init", "Wide" });
    ASSERT_EQ (bar->presetBox.getNumItems(), 5);

    struct Case { int from; bool next; int expected; };

    for (const auto& c : { Case { 3, true, 4 },     // from the sub-menu to the first top-level preset
                           Case { 4, false, 3 },    // and back
                           Case { 1, true, 2 },
                           Case { 5, true, 5 },     // last item: no wrap
                           Case { 1, false, 1 },    // first item: no wrap
                           Case { 0, true, 0 },     // nothing selected
                           Case { 0, false, 0 } })
    {
        // Sets the starting point silently. Pumping and then clearing the log drops anything left
        // from the previous row, so what is recorded next comes from this click.
        bar->presetBox.setSelectedId (c.from, juce::dontSendNotification);
        pumpMessages();
        log.clear();

        click (c.next ? bar->nextButton : bar->prevButton);

        // The selection moves at once; its notification follows from the message loop.
        EXPECT_EQ (bar->presetBox.getSelectedId(), c.expected) << c.from << (c.next ? " next" : " prev");
        EXPECT_TRUE (log.empty());

        pumpMessages();
        // A step that leaves the selection where it was must be silent too, so at either end, or
        // with nothing selected, the expected log is empty.
        const auto expectedCalls = c.expected != c.from ? std::vector<Call> { { "changed", false, 1 } } : std::vector<Call> {};
        EXPECT_EQ (log, expectedCalls) << c.from << (c.next ? " next" : " prev");
    }
}

TEST_F (PresetBar, ChoosingAnItemCallsPresetChanged)
{
    listTopLevel ({ "Init", "Wide" });

    // The notification is posted and not sent directly, so the log has to stay empty until the
    // message loop has run.
    bar->presetBox.setSelectedId (2, juce::sendNotificationAsync);
    EXPECT_TRUE (log.empty());
    pumpMessages();

    EXPECT_EQ (log, (std::vector<Call> { { "changed", false, 1 } }));
}

//==============================================================================
TEST_F (PresetBar, SavingATypedNameListsAndSelectsTheNewPreset)
{
    listSubFolder ("Bass", { "Deep" });
    listTopLevel ({ "Init" });
    // The hook must create the file during the callback. The bar lists the new preset from what it
    // finds on disk once its listeners return.
    listener.onSaved = writeNamedPreset;

    click (bar->saveButton);

    ASSERT_TRUE (isNaming());
    EXPECT_EQ (bar->nameLabel.getText(), "Enter Preset Name");
    ASSERT_TRUE (bar->nameLabel.isBeingEdited());
    auto* editor = bar->nameLabel.getCurrentTextEditor();
    EXPECT_TRUE (editor->hasKeyboardFocus (false));
    // The prompt "Enter Preset Name" has 17 characters. All of it is highlighted, so the first
    // typed character replaces it.
    EXPECT_EQ (editor->getHighlightedRegion(), juce::Range<int> (0, 17));

    type ("Warm");
    press (juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_EQ (log, std::vector<Call> { savedNamed });
    EXPECT_TRUE (isListing());
    EXPECT_FALSE (bar->nameBackdrop.isVisible());
    EXPECT_EQ (itemTexts(), (std::vector<juce::String> { "Deep", "Init", "Warm" }));
    // The root menu counts the sub-menu as one entry, while the flat list above counts the item
    // inside it. Both come to 3 here for different reasons.
    EXPECT_EQ (bar->presetBox.getRootMenu()->getNumItems(), 3); // the sub-menu, Init, Warm
    EXPECT_EQ (bar->presetBox.getSelectedId(), 3);
    EXPECT_EQ (bar->presetBox.getText(), "Warm");
    // An assertion and not an expectation, because the next line indexes the third element.
    ASSERT_EQ (bar->presetFiles.size(), 3u);
    EXPECT_EQ (bar->presetFiles[2], presets.folder.getChildFile ("Warm.qrvx"));

    // Selected without notification: nothing is loaded.
    pumpMessages();
    EXPECT_EQ (log, std::vector<Call> { savedNamed });

    // The same name again is a second item for the same file.
    click (bar->saveButton);
    type ("Warm");
    press (juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_EQ (itemTexts(), (std::vector<juce::String> { "Deep", "Init", "Warm", "Warm" }));
    EXPECT_EQ (bar->presetBox.getSelectedId(), 4);
    EXPECT_EQ (bar->presetFiles[3], bar->presetFiles[2]);
}

TEST_F (PresetBar, ClickingElsewhereCommitsTheName)
{
    listener.onSaved = writeNamedPreset;

    click (bar->saveButton);
    type ("Pad");
    // No Return is sent: pressing the mouse outside the editor is what commits the text. The log
    // is then checked without another pump, so the save must be complete when click() returns.
    click (bar->nextButton);

    EXPECT_EQ (log, std::vector<Call> { savedNamed });
    EXPECT_TRUE (isListing());
    EXPECT_EQ (itemTexts(), std::vector<juce::String> { "Pad" });
}

TEST_F (PresetBar, AnEmptyOrNonPlainNameSavesNothing)
{
    listener.onSaved = writeNamedPreset;

    // A leading "./" or "../" back into the folder still holds a separator.
    const juce::StringArray names { "", "a/b", "../Up", "/tmp/Abs", "~", "~root", "~/x",
                                    "./Flat", "../" + presets.folder.getFileName() + "/Flat" };

    for (auto& name : names)
    {
        log.clear();
        click (bar->saveButton);
        ASSERT_TRUE (bar->nameLabel.isBeingEdited()) << name;

        // Backspace deletes the highlighted prompt. For the empty name this matters: without it
        // the prompt would stay in place, and Return would commit an unchanged text instead of an
        // empty one.
        press (juce::KeyPress (juce::KeyPress::backspaceKey));
        type (name);
        press (juce::KeyPress (juce::KeyPress::returnKey));

        EXPECT_TRUE (log.empty()) << name;
        EXPECT_TRUE (isListing()) << name;
        EXPECT_EQ (bar->presetBox.getNumItems(), 0) << name;
    }

    // Covers files inside the folder. Names such as "../Up" would land elsewhere, and for those
    // the empty log is the evidence, because files are written in the save hook alone.
    EXPECT_EQ (presets.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (PresetBar, EscapeLeavesThePromptUntilItIsClickedAgain)
{
    listener.onSaved = writeNamedPreset;

    click (bar->saveButton);
    // Escape ends the text edit but not the naming state: the prompt is back in the label and the
    // list stays hidden.
    press (juce::KeyPress (juce::KeyPress::escapeKey));

    EXPECT_TRUE (log.empty());
    EXPECT_TRUE (isNaming());
    EXPECT_FALSE (bar->nameLabel.isBeingEdited());
    EXPECT_EQ (bar->nameLabel.getText(), "Enter Preset Name");

    // Committing the unchanged prompt is no change either.
    click (bar->nameLabel);
    ASSERT_TRUE (bar->nameLabel.isBeingEdited());
    press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (log.empty());
    EXPECT_TRUE (isNaming());

    // One click reopens the entry, and a typed name then saves.
    click (bar->nameLabel);
    ASSERT_TRUE (bar->nameLabel.isBeingEdited());
    // Reopening highlights the whole prompt again, so the result is "Lead" and not the prompt with
    // letters added.
    type ("Lead");
    press (juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_EQ (log, std::vector<Call> { savedNamed });
    EXPECT_TRUE (isListing());
    EXPECT_EQ (itemTexts(), std::vector<juce::String> { "Lead" });
}

TEST_F (PresetBar, ShiftClickAsksForTheDefaultSettingsOnly)
{
    listTopLevel ({ "Init" });
    bar->presetBox.setSelectedId (1, juce::dontSendNotification);

    // Shift skips the naming step altogether. The listener is called within the click, and since
    // no hook is set yet, the record is all it leaves.
    click (bar->saveButton, juce::ModifierKeys::shiftModifier);

    EXPECT_EQ (log, std::vector<Call> { savedDefault });
    EXPECT_TRUE (isListing());
    EXPECT_FALSE (bar->nameLabel.isBeingEdited());
    EXPECT_EQ (bar->presetBox.getNumItems(), 1);
    EXPECT_EQ (bar->presetBox.getSelectedId(), 1);
    EXPECT_TRUE (bar->saveAsDefault); // kept until the next save

    // A named save afterwards clears it before calling.
    listener.onSaved = writeNamedPreset;
    click (bar->saveButton);
    type ("Named");
    press (juce::KeyPress (juce::KeyPress::returnKey));
    // The log was not cleared in between, so it shows both saves in order, the second with the
    // flag back to false.
    EXPECT_EQ (log, (std::vector<Call> { savedDefault, savedNamed }));
}

TEST_F (PresetBar, WhatTheListenerWroteDecidesTheSelection)
{
    struct Case { const char* what; std::function<void (MyPresetManager*)> write; int expectedItems; int expectedId; };

    const std::vector<Case> cases
    {
        { "nothing written: the previous selection stays", nullptr, 1, 1 },
        { "an invalid preset: no selection",
          [] (MyPresetManager* b) { b->presetFolder.getChildFile (b->nameLabel.getText() + ".qrvx").replaceWithText ("<Parameters/>"); }, 1, 0 },
        { "a valid preset: the new item", writeNamedPreset, 2, 2 },
    };

    for (const auto& c : cases)
    {
        // Each row gets a new bar with one preset, selected as item 1. The old bar is destroyed by
        // the assignment, so everything the fixture's constructor set up on it has to be repeated.
        bar = std::make_unique<MyPresetManager>();
        window.addAndMakeVisible (*bar);
        bar->setBounds (0, 0, 700, 45);
        bar->presetFolder = presets.folder;
        bar->acceptedPluginIds.push_back (TempPresetFolder::pluginId);
        bar->addListener (&listener);
        bar->addPreset (presets.writePreset ("Init.qrvx"));
        bar->presetBox.setSelectedId (1, juce::dontSendNotification);
        // The first row assigns an empty function, so the listener records the call and writes no
        // file.
        listener.onSaved = c.write;

        click (bar->saveButton);
        // The names come out as Case11, Case10 and Case22. They differ, so a file left by an
        // earlier row cannot be mistaken for the result of a later one.
        type (juce::String ("Case") + juce::String (c.expectedItems) + juce::String (c.expectedId));
        press (juce::KeyPress (juce::KeyPress::returnKey));

        EXPECT_EQ (bar->presetBox.getNumItems(), c.expectedItems) << c.what;
        EXPECT_EQ (bar->presetBox.getSelectedId(), c.expectedId) << c.what;
        EXPECT_TRUE (isListing()) << c.what;
    }
}

//==============================================================================
TEST_F (PresetBar, AddPresetAppendsOnlyValidFilesKeepingIdsInStep)
{
    listSubFolder ("Bass", { "Deep", "Sub" });

    // Init gets ID 3, after the two sub-menu items. The next three files are refused for a foreign
    // ID, bad XML and absence, and they use up no ID, so Two.dots gets 4.
    bar->addPreset (presets.writePreset ("Init.qrvx"));
    bar->addPreset (presets.writePreset ("Foreign.qrvx", 1234));
    bar->addPreset (presets.write ("Broken.qrvx", "not xml"));
    bar->addPreset (presets.folder.getChildFile ("Missing.qrvx"));
    bar->addPreset (presets.writePreset ("Two.dots.qrvx"));

    ASSERT_EQ (bar->presetFiles.size(), 4u);
    ASSERT_EQ (bar->presetBox.getNumItems(), 4);

    // Item ID k shows and stands for presetFiles[k - 1], wherever it sits.
    for (int id = 1; id <= 4; ++id)
    {
        bar->presetBox.setSelectedId (id, juce::dontSendNotification);
        // Just the last extension is dropped, which is why "Two.dots.qrvx" is shown as "Two.dots".
        EXPECT_EQ (bar->presetBox.getText(), bar->presetFiles[(size_t) id - 1].getFileNameWithoutExtension());
    }

    EXPECT_EQ (itemTexts(), (std::vector<juce::String> { "Deep", "Sub", "Init", "Two.dots" }));
    EXPECT_EQ (bar->presetBox.getRootMenu()->getNumItems(), 3); // the sub-menu, then the two top-level items
}

//==============================================================================
TEST (MyPresetManager, ValidityFollowsTheFirstExtrasChildAndItsPluginId)
{
    TempPresetFolder presets;
    const juce::String id (TempPresetFolder::pluginId);

    struct Case { const char* what; juce::String text; bool valid; };

    // The tag name is matched without regard to case, but the attribute name must be exactly
    // PluginID. Its value is read as a leading integer, so trailing letters are harmless while a
    // letter in front leaves no number to match.
    const std::vector<Case> cases
    {
        { "as written", TempPresetFolder::presetText(), true },
        { "Extras in capitals", "<Parameters><EXTRAS PluginID=\"" + id + "\"/></Parameters>", true },
        { "extras in lower case", "<Parameters><extras PluginID=\"" + id + "\"/></Parameters>", true },
        { "any root tag", "<Whatever><Extras PluginID=\"" + id + "\"/></Whatever>", true },
        { "leading blanks and digits up to the first other character", "<P><Extras PluginID=\"  " + id + "xyz\"/></P>", true },
        { "plus sign", "<P><Extras PluginID=\"+" + id + "\"/></P>", true },
        { "PluginID in other case", "<Parameters><Extras pluginid=\"" + id + "\"/></Parameters>", false },
        { "PLUGINID", "<Parameters><Extras PLUGINID=\"" + id + "\"/></Parameters>", false },
        { "no Extras", "<Parameters><PARAM id=\"Mono_ID\" value=\"1.0\"/></Parameters>", false },
        { "another ID", TempPresetFolder::presetText (1234), false },
        { "no digits", "<P><Extras PluginID=\"x" + id + "\"/></P>", false },
        { "only the first Extras counts", "<P><Extras PluginID=\"1\"/><Extras PluginID=\"" + id + "\"/></P>", false },
        { "Extras not a direct child", "<P><Group><Extras PluginID=\"" + id + "\"/></Group></P>", false },
        { "Extras as the root", "<Extras PluginID=\"" + id + "\"/>", false },
        { "not XML", "PluginID=" + id, false },
        { "empty file", "", false },
        // The framework alone would expand the entity and accept this file.
        { "ID from a declared entity", "<!DOCTYPE P [<!ENTITY i \"" + id + "\">]><P><Extras PluginID=\"&i;\"/></P>", false },
    };

    MyPresetManager bar;
    // The matching ID stands second, so a check that looked at the first accepted ID alone would
    // fail the valid rows.
    bar.acceptedPluginIds = { 7, TempPresetFolder::pluginId };

    for (const auto& c : cases)
        EXPECT_EQ (bar.getIsValidPreset (presets.write ("Case.qrvx", c.text)), c.valid) << c.what;

    EXPECT_FALSE (bar.getIsValidPreset (presets.folder.getChildFile ("Missing.qrvx")));
    EXPECT_FALSE (bar.getIsValidPreset (presets.folder));

    // With no accepted ID nothing is valid.
    bar.acceptedPluginIds.clear();
    // The file itself is good, so the emptied list is the one reason left to refuse it.
    EXPECT_FALSE (bar.getIsValidPreset (presets.writePreset ("Good.qrvx")));
}

TEST (MyPresetManager, ReadsPluginIdsAsDecimalIntegers)
{
    struct Case { const char* text; int expected; };

    // Reading stops at the first character that is not a digit, so "0x10" gives 0, the same result
    // as text with no number. 4294967297 is 2^32 + 1 and keeps its low 32 bits, which is 1. The
    // smallest int is written as a subtraction because 2147483648 does not fit in an int literal.
    for (const auto& c : { Case { "", 0 }, Case { "42", 42 }, Case { "  42", 42 }, Case { "\t 42", 42 },
                           Case { "-42", -42 }, Case { "+42", 42 }, Case { "42abc", 42 }, Case { "4 2", 4 },
                           Case { "abc", 0 }, Case { "-", 0 }, Case { "0x10", 0 },
                           Case { "2147483647", 2147483647 }, Case { "-2147483648", -2147483647 - 1 },
                           Case { "4294967297", 1 } })
    {
        EXPECT_EQ (MyPresetManager::parsePluginId (c.text), c.expected) << c.text;
    }
}

//==============================================================================
TEST_F (PresetBar, ListenersAreCalledNewestFirstAndOnlyOnce)
{
    RecordingListener second { log, 2 }, third { log, 3 };
    bar->addListener (&second);
    bar->addListener (&third);
    // Adding a listener again neither gives it a second call nor moves it to the newest place: the
    // order stays 3, 2, 1.
    bar->addListener (&second);

    click (bar->saveButton, juce::ModifierKeys::shiftModifier);

    EXPECT_EQ (log, (std::vector<Call> { { "saved", true, 3 }, { "saved", true, 2 }, { "saved", true, 1 } }));
}

TEST_F (PresetBar, ACallbackThatDeletesTheBarStopsTheRest)
{
    RecordingListener deleting { log, 2 };
    // Destroys the bar while one of its own methods is still on the call stack. After the callback
    // returns, that method must not touch any member.
    const auto deleteBar = [this] (MyPresetManager*) { bar.reset(); };

    // The lambdas capture the fixture and look up the bar when they run, so each one acts on the
    // bar built for its own row.
    const std::vector<std::pair<const char*, std::function<void()>>> triggers
    {
        { "shift-click save", [this] { click (bar->saveButton, juce::ModifierKeys::shiftModifier); } },
        { "name committed", [this] { click (bar->saveButton); type ("Gone"); press (juce::KeyPress (juce::KeyPress::returnKey)); } },
        { "selection changed", [this] { bar->presetBox.setSelectedId (1, juce::sendNotificationAsync); pumpMessages(); } },
    };

    for (const auto& [what, trigger] : triggers)
    {
        bar = std::make_unique<MyPresetManager>();
        window.addAndMakeVisible (*bar);
        bar->setBounds (0, 0, 700, 45);
        bar->presetFolder = presets.folder;
        bar->acceptedPluginIds.push_back (TempPresetFolder::pluginId);
        bar->addPreset (presets.writePreset ("Init.qrvx"));
        bar->addListener (&listener);
        // Added last and therefore called first. The fixture's listener is still waiting at that
        // point and must not be reached once the bar is gone.
        bar->addListener (&deleting);
        deleting.onSaved = deleteBar;
        deleting.onChanged = deleteBar;
        log.clear();

        trigger();

        EXPECT_EQ (bar, nullptr) << what;
        ASSERT_EQ (log.size(), 1u) << what;
        // Tag 2 shows that the one recorded call came from the deleting listener and not from the
        // fixture's.
        EXPECT_EQ (log[0].tag, 2) << what;
        // Delivers messages that were posted before the bar went away, so a late use of the
        // deleted bar shows up in this row and not in the next.
        pumpMessages();
    }
}
