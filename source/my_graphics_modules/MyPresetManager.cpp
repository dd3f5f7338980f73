/*
 * Lets the user pick, step through and save presets with a list, four icon buttons and a name
 * label that takes the list's place during saving. addPreset checks a file and gives it the next
 * list id, so ids run from 1 in step with presetFiles, and stepping relies on that. Choosing an
 * entry sends PresetChanged. Saving sends PresetSaved, either at once with shift held or after a
 * name is entered; this class writes no file itself but looks afterwards whether the named one
 * exists and then adds it.
 */
#include "MyPresetManager.h"
#include "DocumentLauncher.h"

#include "PresetFileReader.h"

#include <algorithm>
#include <cstdint>

namespace
{
    //==============================================================================
    // The icons, in their own units; the buttons fit them keeping proportions.

    juce::Path createNextIcon()
    {
        juce::Path p;
        p.addTriangle (152.443f, 136.417f, 359.557f, 255.990f, 152.443f, 375.583f);
        return p;
    }

    juce::Path createPolygon (std::initializer_list<juce::Point<float>> corners, float cornerRadius)
    {
        juce::Path p;
        bool first = true;

        for (auto& c : corners)
        {
            if (first)
                p.startNewSubPath (c);
            else
                p.lineTo (c);

            first = false;
        }

        // Closing before rounding makes the first corner a real join, so it is rounded like the
        // others.
        p.closeSubPath();
        return p.createPathWithRoundedCorners (cornerRadius);
    }

    // A folder from the front: a back panel with a tab at its upper left, a gap,
    // then a wider front panel.
    juce::Path createFolderIcon()
    {
        juce::Path p;
        p.addPath (createPolygon ({ { 18.0f, 23.0f }, { 188.0f, 23.0f }, { 226.0f, 61.0f },
                                    { 459.0f, 61.0f }, { 459.0f, 139.0f }, { 18.0f, 139.0f } }, 16.0f));
        p.addPath (createPolygon ({ { 0.0f, 171.0f }, { 477.0f, 171.0f },
                                    { 477.0f, 454.0f }, { 0.0f, 454.0f } }, 24.0f));
        return p;
    }

    // A floppy disk: the body with its upper right corner cut, a label window cut
    // out of it (wound the other way, so the non-zero rule leaves it empty) and a
    // filled slot inside the window.
    juce::Path createSaveIcon()
    {
        juce::Path p;
        p.addPath (createPolygon ({ { 0.0f, 0.0f }, { 340.0f, 0.0f }, { 407.0f, 67.0f },
                                    { 407.0f, 407.0f }, { 0.0f, 407.0f } }, 28.0f));
        // The body and the slot list their corners clockwise, this window anticlockwise. The
        // winding count is therefore 1 in the body, 0 in the window and 1 again in the slot;
        // reversing the order here would fill the window.
        p.addPath (createPolygon ({ { 67.0f, 39.0f }, { 67.0f, 164.0f },
                                    { 301.0f, 164.0f }, { 301.0f, 39.0f } }, 12.0f));
        p.addPath (createPolygon ({ { 208.0f, 54.0f }, { 263.0f, 54.0f },
                                    { 263.0f, 148.0f }, { 208.0f, 148.0f } }, 10.0f));
        return p;
    }
}

//==============================================================================
MyPresetManager::MyPresetManager()
{
    nextIcon = createNextIcon();
    prevIcon = nextIcon;
    // The half turn is about the origin, so the icon lands at negative coordinates: the tip goes
    // from (359.557, 255.990) to (-359.557, -255.990). That is harmless because the button fits
    // the path to itself.
    prevIcon.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi));
    folderIcon = createFolderIcon();
    saveIcon = createSaveIcon();

    presetBox.setTextWhenNothingSelected (noSelectionText);
    presetBox.addListener (this);
    addAndMakeVisible (presetBox);

    nameBackdrop.setFill (juce::Colours::black);
    addChildComponent (nameBackdrop);

    nameLabel.addListener (this);
    nameLabel.setColour (juce::Label::backgroundColourId, juce::Colours::white);
    nameLabel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::white);
    nameLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    nameLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colours::black);
    addChildComponent (nameLabel);

    const auto setUpButton = [this] (MyVectorButton& button, const juce::Path& icon, float margin)
    {
        button.setPath (icon, {});
        button.pathMargin = margin;
        button.addListener (this);
        addAndMakeVisible (button);
    };

    setUpButton (nextButton, nextIcon, 0.2f);
    setUpButton (prevButton, prevIcon, 0.2f);
    // Passes the button's present margin back in, so the folder icon keeps it.
    setUpButton (folderButton, folderIcon, folderButton.pathMargin);
    setUpButton (saveButton, saveIcon, 0.2f);
}

MyPresetManager::~MyPresetManager() = default;

//==============================================================================
MyPresetManager::Layout MyPresetManager::computeLayout (int width, int height) noexcept
{
    // At 400 x 20 the pieces are prev 0 to 20, next 25 to 45, display 50 to 350, save 355 to 375
    // and folder 380 to 400. The width has to exceed 4 * (height + 5), here 100, or the display
    // area has no positive width left.
    const auto w = width, h = height;

    Layout layout;
    layout.prev = { 0, 0, h, h };
    layout.next = { h + 5, 0, h, h };
    layout.displayArea = { (float) (2 * (h + 5)), 0.0f, (float) (w - 4 * (h + 5)), (float) h };
    layout.labelFontHeight = 0.6f * (float) h;
    layout.folder = { w - h, 0, h, h };
    layout.save = { w - 2 * h - 5, 0, h, h };
    return layout;
}

// Component::setBounds is not virtual in JUCE, so setSize or a call through a Component reference
// does not reach this method and its child layout.
void MyPresetManager::setBounds (int x, int y, int width, int height)
{
    Component::setBounds (x, y, width, height);

    // Reads the size back after the base call, so the layout uses what the component really
    // accepted.
    const auto layout = computeLayout (getWidth(), getHeight());

    prevButton.setBounds (layout.prev.getX(), layout.prev.getY(), layout.prev.getWidth(), layout.prev.getHeight());
    nextButton.setBounds (layout.next.getX(), layout.next.getY(), layout.next.getWidth(), layout.next.getHeight());

    displayArea = layout.displayArea;
    const auto area = displayArea.toNearestIntEdges();
    presetBox.setBounds (area);
    nameLabel.setBounds (area);
    nameBackdrop.setRectangle (juce::Parallelogram<float> (area.toFloat()));

    nameLabel.setFont (juce::Font (layout.labelFontHeight));

    folderButton.setBounds (layout.folder.getX(), layout.folder.getY(), layout.folder.getWidth(), layout.folder.getHeight());
    saveButton.setBounds (layout.save.getX(), layout.save.getY(), layout.save.getWidth(), layout.save.getHeight());
}

//==============================================================================
void MyPresetManager::addListener (Listener* listener)
{
    listeners.add (listener);
}

void MyPresetManager::addPreset (juce::File file)
{
    if (! file.exists() || ! getIsValidPreset (file))
        return;

    // The push comes first so that the new size is the item's id. The first preset gets 1; a
    // ComboBox keeps 0 for no selection.
    presetFiles.push_back (file);
    presetBox.addItem (file.getFileNameWithoutExtension(), (int) presetFiles.size());
}

bool MyPresetManager::getIsValidPreset (juce::File file)
{
    const auto document = PresetFileReader::read (file);

    if (document == nullptr)
        return false;

    // The first direct child with the matching tag, in upper or lower case, decides the result and
    // later ones are not looked at. A missing attribute parses as 0, and an empty list of accepted
    // ids rejects the file.
    for (auto* child : document->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase (extrasTag))
        {
            const auto id = parsePluginId (child->getStringAttribute (pluginIdAttribute));
            return std::find (acceptedPluginIds.begin(), acceptedPluginIds.end(), id) != acceptedPluginIds.end();
        }
    }

    return false;
}

int MyPresetManager::parsePluginId (const juce::String& text) noexcept
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = (*p == '-');

    if (*p == '-' || *p == '+')
        ++p;

    // Wraps like a 32-bit integer rather than overflowing.
    std::uint32_t value = 0;

    // Stops at the first character that is not a digit, so "-42abc" gives -42 and text without
    // digits gives 0. An id written as 4294967295 comes out as -1.
    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        value = value * 10u + (std::uint32_t) (c - '0');

    if (negative)
        value = 0u - value;

    return (int) value;
}

//==============================================================================
void MyPresetManager::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &presetBox)
        return;

    // A listener may delete this component; the checker then ends the loop over the remaining
    // listeners.
    const juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this] (Listener& l) { l.PresetChanged (this); });
}

void MyPresetManager::labelTextChanged (juce::Label* label)
{
    if (label != &nameLabel)
        return;

    // Counted before the listeners run and before the new item is added, as the new id is derived
    // from it below.
    const auto numItems = presetBox.getNumItems();
    const auto name = nameLabel.getText();
    const auto file = presetFolder.getChildFile (name + presetFileExtension);

    // Only a plain file directly inside the folder: no "~", no "..", and no separator
    // at all, since getChildFile resolves a leading "./" or "../" back into the folder.
    if (name.isNotEmpty() && ! name.containsChar (juce::File::getSeparatorChar())
        && file.getParentDirectory() == presetFolder)
    {
        // Set before the call so that listeners can tell a named save from a default one.
        saveAsDefault = false;

        const juce::Component::BailOutChecker checker (this);
        listeners.callChecked (checker, [this] (Listener& l) { l.PresetSaved (this); });

        // If a listener deleted this component, the members used below are gone.
        if (checker.shouldBailOut())
            return;

        if (file.exists())
        {
            addPreset (file);
            // The added item's id is the old count plus one: with 3 presets it is 4. Selecting it
            // silently spares listeners a PresetChanged for what they have just saved.
            presetBox.setSelectedId (numItems + 1, juce::dontSendNotification);
        }
    }

    // Runs for a rejected name as well, so the list comes back either way.
    showList();
}

void MyPresetManager::buttonClicked (juce::Button* button)
{
    if (button == &nextButton)
    {
        stepSelection (1);
    }
    else if (button == &prevButton)
    {
        stepSelection (-1);
    }
    else if (button == &saveButton)
    {
        if (juce::ModifierKeys::currentModifiers.isShiftDown())
        {
            saveAsDefault = true;

            const juce::Component::BailOutChecker checker (this);
            // Nothing after this call touches the component, so no second bail-out test is needed.
            listeners.callChecked (checker, [this] (Listener& l) { l.PresetSaved (this); });
        }
        else
        {
            openNameEntry();
        }
    }
    else if (button == &folderButton)
    {
        if (presetFolder.exists())
            DocumentLauncher::open (presetFolder.getFullPathName());
    }
}

//==============================================================================
void MyPresetManager::stepSelection (int step)
{
    // 0 when nothing is selected, which fails both tests below. With 3 presets, forward works from
    // 1 and 2, back from 2 and 3.
    const auto id = presetBox.getSelectedId();
    const auto numItems = presetBox.getNumItems();

    // No wrap-around, and nothing to step from while nothing is selected.
    const bool canStep = step > 0 ? (id > 0 && id < numItems)
                                  : (id >= 2 && id <= numItems);

    // The asynchronous notification brings comboBoxChanged later from the message loop, outside
    // this click.
    if (canStep)
        presetBox.setSelectedId (id + step, juce::sendNotificationAsync);
}

void MyPresetManager::openNameEntry()
{
    // Without a notification, or placing the prompt would run labelTextChanged as if a name had
    // been entered.
    nameLabel.setText (namePromptText, juce::dontSendNotification);
    nameLabel.setVisible (true);
    presetBox.setVisible (false);

    // Editable on one click, and losing the focus commits the text.
    nameLabel.setEditable (true, false, false);
    // Creates the editor that is fetched next, so it has to come first; the label owns that
    // editor.
    nameLabel.showEditor();

    if (auto* editor = nameLabel.getCurrentTextEditor())
        editor->grabKeyboardFocus();
}

void MyPresetManager::showList()
{
    nameLabel.setVisible (false);
    presetBox.setVisible (true);
    nameBackdrop.setVisible (false);
}
