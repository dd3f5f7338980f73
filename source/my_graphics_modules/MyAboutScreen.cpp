/*
 * Sets up the panel's fixed texts and colours once, then places everything again whenever the size
 * changes. The geometry comes from computeLayout, which depends on its arguments alone, and
 * resized hands the resulting bounds and font heights to the children. Painting only lays down the
 * dark overlay, over which the children draw themselves.
 */
#include "MyAboutScreen.h"

//==============================================================================
MyAboutScreen::MyAboutScreen()
{
    // A clear fill leaves the overlay from paint visible inside the frame.
    backdrop.fillColour = juce::Colours::transparentBlack;
    backdrop.outlineColour = juce::Colours::lightgrey;

    divider.fillColour = juce::Colours::darkgrey;
    divider.outlineColour = juce::Colours::transparentBlack;
    divider.lineThickness = 0.0f;

    titleLabel.setJustificationType (juce::Justification::centred);

    versionKeyLabel.setText ("Version:", juce::dontSendNotification);
    urlKeyLabel.setText ("URL:", juce::dontSendNotification);
    manualKeyLabel.setText ("Manual:", juce::dontSendNotification);

    for (auto* key : { &versionKeyLabel, &urlKeyLabel, &manualKeyLabel })
        key->setJustificationType (juce::Justification::right);

    versionLabel.setJustificationType (juce::Justification::left);

    for (auto* link : { &urlLink, &manualLink })
    {
        link->setColour (juce::HyperlinkButton::textColourId, juce::Colours::lightblue);
        link->setJustificationType (juce::Justification::left);
    }

    // Children added later are drawn on top, so the frame comes first and the texts last. The
    // children are members, so the panel does not delete them as heap objects.
    for (auto* child : std::initializer_list<juce::Component*> { &backdrop, &divider, &titleLabel,
                                                                 &versionKeyLabel, &versionLabel,
                                                                 &urlKeyLabel, &urlLink,
                                                                 &manualKeyLabel, &manualLink })
        addAndMakeVisible (child);
}

MyAboutScreen::~MyAboutScreen() = default;

//==============================================================================
MyAboutScreen::Layout MyAboutScreen::computeLayout (int width, int height, float reference) noexcept
{
    // Single-precision products, each truncated to whole pixels.
    const auto W = (float) width;
    // The scale follows the height alone, and reference must not be zero. At height 400 and
    // reference 400 it is 1, giving a key column 75 wide and rows 22 high; at height 200 these
    // become 37 and 11.
    const auto s = (float) height / reference;
    const auto keyW = (int) (75.0f * s);
    const auto rowH = (int) (22.0f * s);

    Layout l;

    l.backdrop = { (int) (10.0f * s), (int) (10.0f * s), (int) (W - 20.0f * s), (int) ((float) height - 20.0f * s) };
    l.backdropCornerSize = 50.0f * s;

    l.title = { keyW, rowH, width - 2 * keyW, (int) (35.0f * s) };
    l.titleFontHeight = 32.0f * s;

    l.divider = { (int) (60.0f * s), (int) (60.0f * s), (int) (W - 120.0f * s), 3 };

    const auto x = (int) (15.0f * s);
    // At scale 1 the title ends at 22 + 35 = 57, so the first row starts at 87 and the next ones
    // at 117 and 147 (22 of row and 8 of gap).
    auto y = (int) (30.0f * s + (float) l.title.getBottom());

    for (size_t row = 0; row < l.keys.size(); ++row)
    {
        l.keys[row] = { x, y, keyW, rowH };

        const auto right = (float) l.keys[row].getRight();
        // At scale 1 the key ends at 90, so the value starts at 95 and is W - 125 wide, which
        // leaves 30 pixels free on the right.
        l.values[row] = { (int) (right + 5.0f * s), y, (int) (W - (right + 35.0f * s)), rowH };

        y = l.values[row].getY() + (int) (8.0f * s) + l.values[row].getHeight();
    }

    l.rowFontHeight = (float) rowH;
    l.linkFontHeight = 0.6f * (float) rowH;

    return l;
}

//==============================================================================
void MyAboutScreen::paint (juce::Graphics& g)
{
    // 0xE6 is 230 of 255, about 90 % opaque.
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0xE6));
}

void MyAboutScreen::resized()
{
    // referenceHeight is read here, so a changed value shows at the next resize.
    const auto l = computeLayout (getWidth(), getHeight(), referenceHeight);

    backdrop.setBounds (l.backdrop);
    backdrop.cornerSize = l.backdropCornerSize;

    titleLabel.setFont (juce::Font (l.titleFontHeight));
    titleLabel.setBounds (l.title);

    divider.setBounds (l.divider);
    divider.cornerSize = 1.0f;

    const std::array<juce::Label*, 3> keys { &versionKeyLabel, &urlKeyLabel, &manualKeyLabel };

    for (size_t row = 0; row < keys.size(); ++row)
    {
        keys[row]->setFont (juce::Font (l.rowFontHeight));
        keys[row]->setBounds (l.keys[row]);
    }

    versionLabel.setBounds (l.values[0]);
    versionLabel.setFont (juce::Font (l.rowFontHeight));

    for (auto [link, row] : { std::pair<juce::HyperlinkButton*, size_t> { &urlLink, 1 }, { &manualLink, 2 } })
    {
        link->setBounds (l.values[row]);
        // The false keeps the button from fitting the font to its own height, which would override
        // the smaller link font.
        link->setFont (juce::Font (l.linkFontHeight), false, juce::Justification::left);
    }
}
