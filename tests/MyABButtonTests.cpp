/*
 * Exercises a row of slot buttons with a copy button: slot count, lighting, listener calls and the
 * copy menu. The helpers turn the component's state into plain vectors of visible slots, lit slots
 * and menu lines, so that a test compares a complete state in one expectation. Tests that need
 * real mouse input click through a desktop window, while others call buttonClicked() directly.
 * Listeners write into a log owned by the test, which makes the order of entries the order of the
 * calls. The test that opens the menu has to run the message loop before it can find and dismiss
 * it.
 */
#include "MessagePump.h"
#include "MyABButton.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
    // Holds the log by reference, so several listeners can share one vector, which has to outlive
    // them.
    struct CountingListener : public MyABButton::Listener
    {
        CountingListener (std::vector<juce::String>& l, juce::String n) : log (l), name (std::move (n)) {}

        void ABChanged (MyABButton* ab) override
        {
            // The entry is written before onChanged runs, because that callback may delete the
            // component; ab must not be used after it.
            log.push_back (name + " " + juce::String (ab->getCurrentSlot()));

            if (onChanged != nullptr)
                onChanged();
        }

        std::vector<juce::String>& log;
        juce::String name;
        std::function<void()> onChanged;
    };

    // Reads each button's own visibility flag, which does not depend on the component being on a
    // desktop. The result is in ascending slot order.
    std::vector<int> visibleSlots (MyABButton& ab)
    {
        std::vector<int> result;

        for (int i = 0; i < MyABButton::maxSlots; ++i)
            if (ab.getSlotButton (i).isVisible())
                result.push_back (i);

        return result;
    }

    std::vector<int> litSlots (MyABButton& ab)
    {
        std::vector<int> result;

        for (int i = 0; i < MyABButton::maxSlots; ++i)
            if (ab.getSlotButton (i).getToggleState())
                result.push_back (i);

        return result;
    }

    // One menu item reduced to comparable values. The stream operator below lets a failed
    // expectation print it readably, for instance "2 Copy to B (disabled)".
    struct MenuLine
    {
        int id;
        std::string text;
        bool enabled, separator;

        bool operator== (const MenuLine& o) const
        {
            return id == o.id && text == o.text && enabled == o.enabled && separator == o.separator;
        }
    };

    std::ostream& operator<< (std::ostream& os, const MenuLine& l)
    {
        return os << (l.separator ? "---" : std::to_string (l.id) + " " + l.text + (l.enabled ? "" : " (disabled)"));
    }

    std::vector<MenuLine> linesOf (const juce::PopupMenu& menu)
    {
        std::vector<MenuLine> lines;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            lines.push_back ({ item.itemID, item.text.toStdString(), item.isEnabled, item.isSeparator });
        }

        return lines;
    }

    /** A menu's lines against the expected ones; a separator's other fields are not compared. */
    void expectMenuLines (const juce::PopupMenu& menu, const std::vector<MenuLine>& expected)
    {
        const auto lines = linesOf (menu);
        // A fatal failure returns from this helper alone, not from the calling test; it keeps the
        // loop from indexing past the shorter list.
        ASSERT_EQ (lines.size(), expected.size());

        for (size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ (lines[i].separator, expected[i].separator) << i;

            if (! expected[i].separator)
                EXPECT_EQ (lines[i], expected[i]);
        }
    }

    /** The component on the desktop with its slots in a row, clicked through its window. */
    struct ClickableAB
    {
        ClickableAB()
        {
            ab.setBounds (0, 0, 400, 30);

            // The ten slots cover x = 0 to 300, which leaves a gap before the copy button at 320
            // to 350.
            for (int i = 0; i < MyABButton::maxSlots; ++i)
                ab.getSlotButton (i).setBounds (i * 30, 0, 30, 30);

            ab.getCopyButton().setBounds (320, 0, 30, 30);
        }

        void click (int slot)
        {
            // The centre of a slot: slot 2 gives x = 2 x 30 + 15 = 75.
            const juce::Point<float> p ((float) slot * 30.0f + 15.0f, 15.0f);
            mouse.move (p);
            mouse.down (p);
            mouse.up (p);
            // Parks the pointer to the right of the copy button, so that no button stays hovered
            // after the click.
            mouse.move ({ 390.0f, 15.0f });
        }

        MyABButton ab;
        // Declared after ab because it is built from it; members are destroyed in reverse order,
        // so the window goes before the component.
        SyntheticMouse::OnDesktop mouse { ab };
    };
}

//==============================================================================
TEST (MyABButton, StartsWithTwoDarkSlotsAndTheCopyButton)
{
    MyABButton ab;
    EXPECT_EQ (ab.getNumButtons(), 2);
    // -1 stands for no current slot, which is the state until the first click.
    EXPECT_EQ (ab.getCurrentSlot(), -1);
    EXPECT_EQ (visibleSlots (ab), (std::vector<int> { 0, 1 }));
    EXPECT_TRUE (litSlots (ab).empty());
    EXPECT_TRUE (ab.getCopyButton().isVisible());
    EXPECT_EQ (ab.getCopyButton().getButtonText(), "=");

    const juce::String texts = "ABCDEFGHIJ";

    for (int i = 0; i < MyABButton::maxSlots; ++i)
    {
        EXPECT_EQ (ab.getSlotButton (i).getButtonText(), texts.substring (i, i + 1));
        EXPECT_EQ (ab.getSlotButton (i).getParentComponent(), &ab);
        // The buttons do not toggle themselves, so the lit state has to come from the component's
        // handling of the click.
        EXPECT_FALSE (ab.getSlotButton (i).getClickingTogglesState());
    }
}

TEST (MyABButton, SlotCountIsLimitedToTwoToTen)
{
    // Pairs of requested and resulting count, with values below, at, between and above the limits.
    const std::pair<int, int> cases[] = { { 1, 2 }, { -5, 2 }, { 2, 2 }, { 4, 4 }, { 10, 10 }, { 12, 10 } };

    for (const auto& [asked, expected] : cases)
    {
        MyABButton ab;
        ab.setNumButtons (asked);
        EXPECT_EQ (ab.getNumButtons(), expected) << asked;

        std::vector<int> shown (static_cast<size_t> (expected));
        // Fills 0, 1, 2 and so on: the visible slots must be the leading ones without a gap.
        std::iota (shown.begin(), shown.end(), 0);
        EXPECT_EQ (visibleSlots (ab), shown) << asked;
    }
}

TEST (MyABButton, ClickLightsTheSlotAndNotifiesNewestFirst)
{
    ClickableAB c;
    c.ab.setNumButtons (4);

    std::vector<juce::String> log;
    CountingListener first (log, "first"), second (log, "second");
    c.ab.addListener (&first);
    c.ab.addListener (&second);
    c.ab.addListener (&first);     // already there: not added twice

    c.click (0);
    EXPECT_EQ (litSlots (c.ab), (std::vector<int> { 0 }));

    // Drops the entries of the first click, so that the comparison below covers the second click
    // alone.
    log.clear();
    c.click (2);
    EXPECT_EQ (litSlots (c.ab), (std::vector<int> { 2 }));
    EXPECT_EQ (c.ab.getCurrentSlot(), 2);
    EXPECT_EQ (log, (std::vector<juce::String> { "second 2", "first 2" }));

    // Fewer slots: the current one is hidden, but stays current and lit.
    c.ab.setNumButtons (2);
    EXPECT_EQ (c.ab.getCurrentSlot(), 2);
    EXPECT_FALSE (c.ab.getSlotButton (2).isVisible());
    EXPECT_TRUE (c.ab.getSlotButton (2).getToggleState());
}

TEST (MyABButton, NotificationStopsWhenAListenerDeletesTheComponent)
{
    // Held by pointer so that a listener can destroy the component in the middle of its own
    // notification.
    auto ab = std::make_unique<MyABButton>();

    std::vector<juce::String> log;
    CountingListener first (log, "first"), second (log, "second");
    ab->addListener (&first);
    ab->addListener (&second);
    // The second listener was added last and is called first, so the deletion happens while the
    // first is still waiting. A "first 1" entry would mean that the loop went on after the
    // component had gone.
    second.onChanged = [&] { ab.reset(); };

    ab->buttonClicked (&ab->getSlotButton (1));

    EXPECT_EQ (ab, nullptr);
    EXPECT_EQ (log, (std::vector<juce::String> { "second 1" }));
}

//==============================================================================
TEST (MyABButton, CopyMenuBeforeAnySlotHasEveryItemDisabled)
{
    MyABButton ab;

    const std::vector<MenuLine> expected {
        { 1, "Copy to A", false, false }, { 2, "Copy to B", false, false },
        { 0, "", false, true },
        { 1, "Copy From A", false, false }, { 2, "Copy From B", false, false } };

    expectMenuLines (ab.createCopyMenu(), expected);
}

TEST (MyABButton, CopyMenuWithFourSlotsDisablesTheCurrentOne)
{
    MyABButton ab;
    ab.setNumButtons (4);
    // Makes slot B current without a window; both of its menu lines are then expected to be
    // disabled.
    ab.buttonClicked (&ab.getSlotButton (1));

    const std::vector<MenuLine> expected {
        { 1, "Copy to A", true, false }, { 2, "Copy to B", false, false },
        { 3, "Copy to C", true, false }, { 4, "Copy to D", true, false },
        { 0, "", false, true },
        { 1, "Copy From A", true, false }, { 2, "Copy From B", false, false },
        { 3, "Copy From C", true, false }, { 4, "Copy From D", true, false } };

    expectMenuLines (ab.createCopyMenu(), expected);
}

TEST (MyABButton, CopyButtonOpensTheMenuAndChangesNothing)
{
    ClickableAB c;
    c.ab.setNumButtons (4);
    c.click (1);

    // The listener joins after slot 1 was clicked, so an entry in the log can come only from the
    // copy button.
    std::vector<juce::String> log;
    CountingListener listener (log, "l");
    c.ab.addListener (&listener);

    const juce::Point<float> eq (335.0f, 15.0f);
    c.mouse.move (eq);
    c.mouse.down (eq);
    c.mouse.up (eq);

    // Gives the menu time to appear through the message loop before the test looks for it.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    ASSERT_TRUE (dispatchPendingMessages());
    // Returns true if a menu was open, which is how the test knows that the click opened one.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the menu was shown";
    // Handles what the dismissal has posted, so that a late change would still show up in the
    // checks below.
    ASSERT_TRUE (dispatchPendingMessages());

    EXPECT_TRUE (log.empty());
    EXPECT_EQ (c.ab.getCurrentSlot(), 1);
    EXPECT_EQ (litSlots (c.ab), (std::vector<int> { 1 }));
}
