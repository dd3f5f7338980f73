/*
 * Paints JUCE controls and works out where their parts go. setHeaderColor turns an accent and a
 * background colour into colour-table entries, which the drawing methods look up by ID when they
 * paint. Much of the geometry sits in static functions such as getRotaryArcs, computeSliderLayout
 * and getSpinnerArc, which take plain numbers and hand back shapes for the drawing code. Scale
 * fields are read on each call, so a new value shows at the next paint, except where a font or
 * justification has already been copied into a label. Progress animation keeps no state: its phase
 * comes from the millisecond counter.
 */
#include "MyLookAndFeel.h"

//==============================================================================
MyLookAndFeel::MyLookAndFeel()
{
    // Gives the six icon-button IDs a value at once, so findColour can resolve them before
    // setHeaderColor is called. That call later overwrites all six.
    setColour (vectorButtonOffColourId,     juce::Colour (0xFF646464u));
    setColour (vectorButtonOffOverColourId, juce::Colour (0xFFC8C8C8u));
    setColour (vectorButtonOffDownColourId, juce::Colour (0xFF505050u));
    setColour (vectorButtonOnColourId,      juce::Colour (0xFFFFFFFFu));
    setColour (vectorButtonOnOverColourId,  juce::Colour (0xFFC8C814u));
    setColour (vectorButtonOnDownColourId,  juce::Colour (0xFF323232u));
}

MyLookAndFeel::~MyLookAndFeel() = default;

//==============================================================================
void MyLookAndFeel::setHeaderColor (juce::Colour header, juce::Colour background)
{
    using namespace juce;

    // The two fields only record the arguments. No method of this class reads them back, so
    // writing headerColour directly changes no drawn colour; that takes a call to this method.
    headerColour = header;
    headerBackgroundColour = background;

    const auto h = header;
    const auto b = background;
    // brighter (4.0f) cuts each channel's distance to 255 to a fifth: a channel of 100 becomes 255
    // - 155 / 5 = 224.
    const auto lighter = h.brighter (4.0f);
    const auto white = Colour (0xFFFFFFFFu);
    const auto black = Colour (0xFF000000u);

    setColour (Slider::trackColourId, h);
    setColour (Slider::thumbColourId, h);
    setColour (Slider::rotarySliderFillColourId, h);
    // withAlpha replaces the accent's alpha rather than scaling it. The uint8 casts pick the 0 to
    // 255 overload; a bare int would be ambiguous with the float one, which takes 0 to 1.
    setColour (Slider::textBoxOutlineColourId, h.withAlpha ((uint8) 0x80));
    // Forces the text opaque even when the accent itself is translucent.
    setColour (Slider::textBoxTextColourId, h.withAlpha ((uint8) 0xFF));

    setColour (ComboBox::outlineColourId, h.withAlpha ((uint8) 0x00));
    setColour (ComboBox::backgroundColourId, Colour (0x00000000u));
    setColour (ComboBox::textColourId, h);
    setColour (ComboBox::arrowColourId, h);
    setColour (ComboBox::buttonColourId, h);

    setColour (Label::outlineWhenEditingColourId, h.withBrightness (0.5f));
    setColour (Label::textColourId, h);
    setColour (Label::outlineColourId, h.withAlpha ((uint8) 0x80));

    setColour (TextEditor::backgroundColourId, b);
    setColour (TextEditor::outlineColourId, h);
    setColour (TextEditor::focusedOutlineColourId, h);
    setColour (TextEditor::textColourId, h);

    setColour (PopupMenu::textColourId, h);
    setColour (PopupMenu::headerTextColourId, h.withMultipliedSaturation (1.0f).withAlpha ((uint8) 0xB2));
    setColour (PopupMenu::highlightedBackgroundColourId, h.withAlpha ((uint8) 0x80));
    setColour (PopupMenu::backgroundColourId, b.withAlpha ((uint8) 0xCC));

    setColour (TooltipWindow::textColourId, h);
    setColour (TooltipWindow::backgroundColourId, black);

    setColour (TextButton::buttonOnColourId, h);
    setColour (TextButton::buttonColourId, h.withAlpha ((uint8) 0x80));
    setColour (TextButton::textColourOnId, black);
    setColour (TextButton::textColourOffId, h);

    // On and off get the same three colours here, so after this call an icon button's colour tells
    // mouse state but not toggle state.
    setColour (vectorButtonOffColourId, h);
    setColour (vectorButtonOffOverColourId, lighter);
    setColour (vectorButtonOffDownColourId, white);
    setColour (vectorButtonOnColourId, h);
    setColour (vectorButtonOnOverColourId, lighter);
    setColour (vectorButtonOnDownColourId, white);
}

//==============================================================================
juce::Path MyLookAndFeel::getTickShape (float height)
{
    // A dot rather than a tick mark: the framework scales it into its tick area.
    juce::Path p;
    // The radius is the full height, so for height 1 the circle spans -0.5 to 1.5 on both axes.
    // Only its proportions matter, because drawPopupMenuItem scales the path to fit its icon area.
    p.addCentredArc (height * 0.5f, height * 0.5f, height, height, 0.0f,
                     0.0f, juce::MathConstants<float>::twoPi, true);
    p.closeSubPath();
    return p;
}

//==============================================================================
void MyLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                          const juce::Colour& backgroundColour,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    using namespace juce;

    // Focus, including focus on a child component, shows as stronger saturation, and a disabled
    // button fades to half alpha.
    auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                                .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    // Pressed wins over highlighted when both are set: the shift is 0.2 when down and 0.05 for
    // mouse-over alone.
    if (shouldDrawButtonAsDown || shouldDrawButtonAsHighlighted)
        base = base.contrasting (shouldDrawButtonAsDown ? 0.2f : 0.05f);

    // The half-pixel offset puts the 1 px outline on whole pixels. A width of 100 gives edges at
    // 0.5 and 99.5, so the strokes cover 0 to 1 and 99 to 100. jmax keeps a zero-sized button from
    // producing a negative size.
    const Rectangle<float> r (0.5f, 0.5f,
                              (float) jmax (0, button.getWidth() - 1),
                              (float) jmax (0, button.getHeight() - 1));

    g.setColour (base);
    g.fillRect (r);

    Path outline;
    outline.addRectangle (r);
    // The outline takes the "on" colour whatever the toggle state; only the fill follows
    // backgroundColour.
    g.setColour (button.findColour (TextButton::buttonOnColourId));
    g.strokePath (outline, PathStrokeType (1.0f, PathStrokeType::mitered, PathStrokeType::butt));
}

juce::Font MyLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // drawButtonText does not come through here: setButtonTextFontAndColour repeats the same
    // height formula and adds the bold choice. A change to the formula has to be made in both
    // places.
    return juce::Font ((float) buttonHeight * buttonFontScale);
}

juce::Rectangle<int> MyLookAndFeel::getButtonTextArea (int width, int height)
{
    // The indent is 30% of the height, capped at 4 px. A height of 10 indents by 3 and leaves 4 px
    // for text; a height of 20 would indent by 6, so the cap applies and 12 px remain.
    const auto yIndent = juce::jmin (4, juce::roundToInt ((float) height * 0.3f));
    return { 0, yIndent, width, height - yIndent * 2 };
}

// Leaves the graphics context ready for text, so it must run before the text is drawn. The colours
// are looked up through the button, which lets a colour set on a single button win over this
// look-and-feel.
void MyLookAndFeel::setButtonTextFontAndColour (juce::Graphics& g, juce::TextButton& button) const
{
    using namespace juce;

    g.setFont (Font ((float) button.getHeight() * buttonFontScale, boldButtonText ? Font::bold : Font::plain));
    g.setColour (button.findColour (button.getToggleState() ? TextButton::textColourOnId
                                                            : TextButton::textColourOffId)
                       .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
}

void MyLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;

    setButtonTextFontAndColour (g, button);

    // The text may wrap onto two lines, and drawFittedText squeezes it if it still does not fit
    // the area.
    if (button.getWidth() > 0)
        g.drawFittedText (button.getButtonText(), getButtonTextArea (button.getWidth(), button.getHeight()),
                          Justification (buttonTextJustification), 2);
}

//==============================================================================
void MyLookAndFeel::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&)
{
    // Only the box's label shows.
}

juce::Font MyLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // With the default scale of 0.6 the cap takes over above a box height of 70: a 50 px box gives
    // 30, a 100 px box gives 42 rather than 60.
    return juce::Font (juce::jmin ((float) box.getHeight() * comboBoxFontScale, 42.0f));
}

// Stretches the label over the whole box. Since drawComboBox paints nothing, there is no arrow
// area to keep free.
void MyLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (0, 0, box.getWidth(), box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
}

//==============================================================================
void MyLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    using namespace juce;

    // The background is painted while editing as well; the text is skipped then, because the
    // label's editor shows it.
    g.fillAll (label.findColour (Label::backgroundColourId));

    if (! label.isBeingEdited())
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
        auto font = getLabelFont (label);
        // Replaces the height of the label's own font and keeps its typeface and style. A height
        // given through setFont, as positionComboBoxText and createSliderTextBox do, therefore
        // does not decide the size painted here; labelFontScale does.
        font.setHeight ((float) label.getHeight() * labelFontScale);

        g.setColour (label.findColour (Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);
        g.drawText (label.getText(), 0, 0, label.getWidth(), label.getHeight(),
                    label.getJustificationType(), true);

        // The rectangle at the end of the method is drawn in whatever colour is current, so this
        // must come after the text.
        g.setColour (label.findColour (Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (Label::outlineColourId));
    }

    g.drawRect (0, 0, label.getWidth(), label.getHeight(), 1);
}

juce::Font MyLookAndFeel::getLabelFont (juce::Label& label)
{
    return label.getFont();
}

//==============================================================================
juce::Font MyLookAndFeel::getPopupMenuFont()
{
    return juce::Font (17.0f);
}

int MyLookAndFeel::getPopupItemHeight (int standardMenuItemHeight, float heightScale)
{
    // The product is cut to a whole number before the minimum applies: 22 at scale 1.3 is 28.6 and
    // gives 28, while 10 at 1.3 is about 13 and gives 15. A standard height of 0 also gives 15.
    return juce::jmax (15, (int) ((float) standardMenuItemHeight * heightScale));
}

// Reports the size through the two reference parameters. For a 28 px item the font limit is 28 /
// 1.3, about 21.5, so the 17 px menu font stays as it is and the width is the text plus 56 px. A
// 15 px item limits the font to about 11.5.
void MyLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                               int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    const auto itemHeight = getPopupItemHeight (standardMenuItemHeight, popupItemHeightScale);

    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = itemHeight / 2;
        return;
    }

    auto font = getPopupMenuFont();
    // The text is measured with a shrunken font because drawPopupMenuItem shrinks its font by the
    // same 1.3 ratio; the two should change together.
    const auto maxFontHeight = (float) itemHeight / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    idealHeight = itemHeight;
    // The two extra item heights leave room for the icon column on the left and the submenu arrow
    // and margins on the right.
    idealWidth = font.getStringWidth (text) + itemHeight * 2;
}

juce::Rectangle<int> MyLookAndFeel::getPopupSeparatorLine (juce::Rectangle<int> itemArea)
{
    auto r = itemArea.reduced (5, 0);
    // Removes the space above the line, so that the next removeFromTop yields the line itself. For
    // a height of 15 this takes 7 px, the line gets 1 px and 7 px stay below.
    r.removeFromTop (juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f));
    return r.removeFromTop (1);
}

// Works inwards on one shrinking rectangle: margins, then the icon column on the left, then the
// arrow on the right, and the text gets what is left. The order of the removeFrom calls therefore
// fixes the layout.
void MyLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                       bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                       bool hasSubMenu, const juce::String& text,
                                       const juce::String& shortcutKeyText,
                                       const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    using namespace juce;

    if (isSeparator)
    {
        g.setColour (findColour (PopupMenu::textColourId).withAlpha ((uint8) 0x4C));
        g.fillRect (getPopupSeparatorLine (area));
        return;
    }

    // A colour passed in by the caller overrides the menu's text colour. The pointer may be null.
    const auto textColour = textColourToUse != nullptr ? *textColourToUse
                                                       : findColour (PopupMenu::textColourId);
    const auto activeAlpha = isActive ? 1.0f : 0.5f;
    auto r = area.reduced (1);

    if (isActive && isHighlighted)
    {
        g.setColour (findColour (PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        // setHeaderColor does not set this ID, so the highlighted text colour comes from the base
        // scheme unless it is set elsewhere.
        g.setColour (findColour (PopupMenu::highlightedTextColourId));
    }
    else
    {
        // The ticked item (the current choice) keeps a faint highlight.
        if (isTicked)
        {
            g.setColour (findColour (PopupMenu::highlightedBackgroundColourId).withMultipliedAlpha (0.4f));
            g.fillRect (r);
        }

        g.setColour (textColour.withMultipliedAlpha (activeAlpha));
    }

    // The side margin is a twentieth of the item's width, at most 5 px: an item 60 px wide gets 3
    // on each side.
    r.reduce (jmin (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    const auto maxFontHeight = (float) r.getHeight() / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    g.setFont (font);

    // The column is removed whether or not there is an icon or a tick, which keeps the texts of
    // all items aligned. For a 28 px item, r is 26 px high, so the column is 26 / 1.3 = 20 px
    // wide.
    const auto iconArea = r.removeFromLeft (roundToInt (maxFontHeight)).toFloat();

    if (icon != nullptr)
    {
        // Only the drawable's outline is used, filled with one colour, so the icon's own colours
        // are lost. With an icon present no dot is drawn; the tick shows as full alpha against
        // 0.3.
        const auto iconPath = icon->getOutlineAsPath();
        g.setColour (textColour.withMultipliedAlpha (isTicked ? 1.0f : 0.3f));
        g.fillPath (iconPath, iconPath.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 9.0f, 0.0f), true));
        g.setColour (textColour.withMultipliedAlpha (activeAlpha));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        // A quarter of the column is cut from each side, so a 20 px column gets a dot of at most
        // 10 px.
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() * 0.25f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // The arrow's size comes from the unshrunken menu font, so it does not get smaller in low
        // items. Taking its strip off r here, before the text is drawn, keeps the text clear of
        // it.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto halfH = (float) r.getCentreY();

        Path arrow;
        arrow.startNewSubPath (x, halfH - arrowH * 0.5f);
        arrow.lineTo (x + arrowH * 0.6f, halfH);
        arrow.lineTo (x, halfH + arrowH * 0.5f);

        g.strokePath (arrow, PathStrokeType (2.0f, PathStrokeType::mitered, PathStrokeType::butt));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // The shortcut is drawn at three quarters of the item's font height into the same
        // rectangle as the text, aligned to its right edge.
        auto shortcutFont = font;
        shortcutFont.setHeight (shortcutFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r.toFloat(), Justification::centredRight, true);
    }
}

void MyLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                const juce::String& sectionName)
{
    auto font = getPopupMenuFont();
    font.setHeight (16.0f);
    font.setBold (true);

    g.setFont (font);
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    g.drawFittedText (sectionName, area.reduced (12, 0), juce::Justification::centredLeft, 1);
}

//==============================================================================
MyLookAndFeel::RotaryArcs MyLookAndFeel::getRotaryArcs (int x, int y, int width, int height, float sliderPos,
                                                        float rotaryStartAngle, float rotaryEndAngle)
{
    using namespace juce;

    // Stroke widths scale with the width alone, while the radius follows the smaller side. A 100
    // by 100 area gives s = 0.5, a radius of 49, a line width of 2 and an arc radius of 48.
    const auto s = (float) width / 200.0f;
    const Rectangle<float> bounds ((float) (x + 1), (float) (y + 1),
                                   (float) jmax (0, width - 2), (float) jmax (0, height - 2));

    RotaryArcs arcs;
    arcs.centre = bounds.getCentre();
    arcs.radius = jmin (bounds.getWidth(), bounds.getHeight()) / 2.0f;

    const auto r = arcs.radius;
    // Maps the value proportion linearly onto the angle range without clamping, so a sliderPos
    // outside 0 to 1 would run past the ends.
    const auto toAngle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    // Limiting the line to half the radius keeps it from swallowing a very small knob. Setting the
    // arc in by half a line width keeps the ring's outer edge on the radius.
    const auto lineW = jmin (r / 2.0f, 4.0f * s);
    const auto arcRadius = r - lineW / 2.0f;

    arcs.large = r > 25.0f;
    arcs.outlineRadius = arcRadius;
    arcs.valueRadius = arcRadius;
    arcs.valueStart = rotaryStartAngle;
    arcs.valueEnd = toAngle;
    arcs.outlineEnd = rotaryEndAngle;

    if (arcs.large)
    {
        const auto bandWidth = 24.0f * s;
        arcs.outlineWidth = lineW;
        arcs.outlineStart = rotaryStartAngle;
        arcs.valueWidth = bandWidth;
        // Leaves a gap of one and a half line widths between ring and band. For the 100 px knob
        // the band is 12 wide on radius 48 - 6 - 4 = 38, so it covers 32 to 44, and the ring
        // covers 47 to 49.
        arcs.valueRadius = arcRadius - bandWidth / 2.0f - 2.0f * lineW;
    }
    else
    {
        // A small knob has no room for two rings: the value covers the range's own arc.
        arcs.outlineWidth = 2.0f;
        // The outline starts where the value ends, so the two arcs share the range without
        // overlapping: with angles 0 to 4 and sliderPos 0.25, the value takes 0 to 1 and the
        // outline 1 to 4.
        arcs.outlineStart = toAngle;
        arcs.valueWidth = (float) ((double) r * 0.35);
    }

    return arcs;
}

void MyLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                      float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                      juce::Slider& slider)
{
    using namespace juce;

    const auto arcs = getRotaryArcs (x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle);

    Path outline;
    outline.addCentredArc (arcs.centre.x, arcs.centre.y, arcs.outlineRadius, arcs.outlineRadius, 0.0f,
                           arcs.outlineStart, arcs.outlineEnd, true);
    g.setColour (slider.findColour (Slider::rotarySliderOutlineColourId));
    g.strokePath (outline, PathStrokeType (arcs.outlineWidth,
                                           arcs.large ? PathStrokeType::mitered : PathStrokeType::curved,
                                           PathStrokeType::butt));

    Path value;
    value.addCentredArc (arcs.centre.x, arcs.centre.y, arcs.valueRadius, arcs.valueRadius, 0.0f,
                         arcs.valueStart, arcs.valueEnd, true);
    // The value arc uses the track colour, not rotarySliderFillColourId, although setHeaderColor
    // sets both. A colour set on the slider for the fill ID has no effect here.
    g.setColour (slider.findColour (Slider::trackColourId));
    g.strokePath (value, PathStrokeType (arcs.valueWidth, PathStrokeType::mitered, PathStrokeType::butt));
}

// Lets the base class build the label, then changes its alignment and font. The fields are copied
// at this moment, so the owner must set them before the box is made; later changes do not reach an
// existing label.
juce::Label* MyLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    label->setJustificationType (juce::Justification (sliderTextBoxJustification));
    label->setFont (juce::Font (sliderTextBoxFont.getTypefaceName(), (float) slider.getTextBoxHeight(),
                                sliderTextBoxFont.getStyleFlags()));
    return label;
}

// Cuts the text box off one side and gives the slider the rest. A 200 by 40 horizontal slider with
// a 60 by 20 box on the right and thumb radius 8 puts the box at x 140, y 10; the slider area
// shrinks to 140 wide, then to x 8, width 124.
juce::Slider::SliderLayout MyLookAndFeel::computeSliderLayout (int width, int height,
                                                               juce::Slider::TextEntryBoxPosition boxPosition,
                                                               int boxWidth, int boxHeight,
                                                               juce::Slider::SliderStyle style,
                                                               int thumbRadius)
{
    using namespace juce;

    const auto boxBeside = boxPosition == Slider::TextBoxLeft || boxPosition == Slider::TextBoxRight;
    const auto spaceX = boxBeside ? 15 : 0;
    const auto spaceY = boxBeside ? 0 : 15;

    // The box gives way when space is short: a wanted width of 60 beside a slider 50 px wide
    // becomes 50 - 15 = 35. The outer jmax stops it at zero when even the reserve does not fit.
    const auto tbW = jmax (0, jmin (boxWidth, width - spaceX));
    const auto tbH = jmax (0, jmin (boxHeight, height - spaceY));

    const auto isBar = style == Slider::LinearBar || style == Slider::LinearBarVertical;
    const Rectangle<int> local (width, height);

    Slider::SliderLayout layout;

    if (boxPosition != Slider::NoTextBox)
    {
        if (isBar)
        {
            // A bar shows its text on top of itself, so the box covers the whole component and the
            // requested box size is ignored.
            layout.textBoxBounds = local;
        }
        else
        {
            const auto bx = boxPosition == Slider::TextBoxLeft  ? 0
                          : boxPosition == Slider::TextBoxRight ? width - tbW
                                                                : (width - tbW) / 2;
            const auto by = boxPosition == Slider::TextBoxAbove ? 0
                          : boxPosition == Slider::TextBoxBelow ? height - tbH
                                                                : (height - tbH) / 2;
            layout.textBoxBounds = { bx, by, tbW, tbH };
        }
    }

    layout.sliderBounds = local;

    if (isBar)
    {
        // Bars return early: nothing is cut off for the text box, and no thumb inset is needed.
        layout.sliderBounds.reduce (1, 1);
        return layout;
    }

    if (boxPosition == Slider::TextBoxLeft)        layout.sliderBounds.removeFromLeft (tbW);
    else if (boxPosition == Slider::TextBoxRight)  layout.sliderBounds.removeFromRight (tbW);
    else if (boxPosition == Slider::TextBoxAbove)  layout.sliderBounds.removeFromTop (tbH);
    else if (boxPosition == Slider::TextBoxBelow)  layout.sliderBounds.removeFromBottom (tbH);

    const auto isHorizontal = style == Slider::LinearHorizontal || style == Slider::TwoValueHorizontal
                           || style == Slider::ThreeValueHorizontal;
    const auto isVertical = style == Slider::LinearVertical || style == Slider::TwoValueVertical
                         || style == Slider::ThreeValueVertical;

    // The track is shortened by the thumb radius at both ends so that the thumb stays inside the
    // component at the extreme values. Rotary styles keep the full area.
    if (isHorizontal)     layout.sliderBounds.reduce (thumbRadius, 0);
    else if (isVertical)  layout.sliderBounds.reduce (0, thumbRadius);

    return layout;
}

juce::Slider::SliderLayout MyLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    return computeSliderLayout (slider.getWidth(), slider.getHeight(), slider.getTextBoxPosition(),
                                slider.getTextBoxWidth(), slider.getTextBoxHeight(),
                                slider.getSliderStyle(), getSliderThumbRadius (slider));
}

//==============================================================================
juce::Rectangle<int> MyLookAndFeel::getTooltipBand (juce::Rectangle<int> parentArea, int bandHeight)
{
    // Only the parent's size is read, not its position, so the result is relative to a parent
    // whose corner is at 0, 0. A 300 by 100 parent with a 20 px band gives x 10, y 40, width 260.
    return { 10, (int) ((double) (parentArea.getHeight() - bandHeight) / 2.0),
             parentArea.getWidth() - 40, bandHeight };
}

juce::Rectangle<int> MyLookAndFeel::getTooltipBounds (const juce::String&, juce::Point<int>,
                                                      juce::Rectangle<int> parentArea)
{
    // The tooltip is a line of text in the owner's band, not a floating bubble.
    return getTooltipBand (parentArea, tooltipHeight);
}

// Paints the text only, with no background or frame. The font height is cut to whole pixels: a
// height of 24 at scale 0.6 is 14.4 and gives 14.
void MyLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (findColour (juce::TooltipWindow::textColourId));
    g.setFont (juce::Font ((float) (int) ((float) height * labelFontScale)));
    g.drawText (text, 0, 0, width, height, juce::Justification::left, false);
}

//==============================================================================
juce::Path MyLookAndFeel::createResizerTriangle (int width, int height)
{
    const auto w = (float) width;
    const auto h = (float) height;

    juce::Path p;
    // A right angle at the bottom right with each corner 3 px inside the area: for 16 by 16 the
    // points are (3, 13), (13, 13) and (13, 3).
    p.addTriangle (3.0f, h - 3.0f, w - 3.0f, h - 3.0f, w - 3.0f, 3.0f);
    return p;
}

void MyLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool, bool)
{
    const auto fw = (float) w;
    const auto fh = (float) h;

    g.setColour (juce::Colours::grey);
    g.fillPath (createResizerTriangle (w, h));

    g.setColour (juce::Colours::lightgrey);
    // A 2 px line centred 1 px inside the edge covers exactly the last two pixel rows, and the
    // next call does the same for the columns. The greys are fixed and do not follow
    // setHeaderColor.
    g.drawLine (0.0f, fh - 1.0f, fw, fh - 1.0f, 2.0f);
    g.drawLine (fw - 1.0f, 0.0f, fw - 1.0f, fh, 2.0f);
}

//==============================================================================
void MyLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                     double progress, const juce::String& textToShow)
{
    // The shape alone picks the style: a square bar gets the spinner, and its progress value is
    // not shown except through the text.
    if (width == height)
        drawCircularProgressBar (g, bar, textToShow);
    else
        drawLinearProgressBar (g, bar, width, height, progress, textToShow);
}

// One cycle lasts 3.6 seconds, as rotation gains a degree every 10 ms. The arc is 22.5 degrees
// long for the first quarter, grows to 337.5 by the half, then shrinks back. At 1350 ms it runs
// from 135 to 315, at 2700 ms from 427.5 to 607.5, both 180 degrees long.
MyLookAndFeel::SpinnerArc MyLookAndFeel::getSpinnerArc (juce::uint32 ms)
{
    constexpr auto offset = 22.5f;
    constexpr auto maxRotation = 315.0f;

    const auto rotation = (float) ((ms / 10) % 360);
    const auto n = rotation / 360.0f;

    SpinnerArc arc;
    arc.startDegrees = rotation;
    arc.endDegrees = rotation + offset;

    // First the arc grows, then its tail catches up with its head.
    if (n >= 0.25f && n < 0.5f)
    {
        arc.endDegrees = rotation + offset + maxRotation * (n * 4.0f - 1.0f);
    }
    else if (n >= 0.5f && n <= 1.0f)
    {
        arc.endDegrees = rotation + offset + maxRotation;
        arc.startDegrees = arc.endDegrees - offset - maxRotation * (1.0f - (n * 2.0f - 1.0f));
    }

    // Adds up to 405 degrees per cycle, which hides the wrap. As n nears 1 the arc starts near 675
    // degrees, and 675 + 405 is three full turns, just where the next cycle starts. Changing
    // offset, maxRotation or this factor alone makes the spinner jump.
    arc.rotation = n * juce::MathConstants<float>::pi * 2.25f;
    return arc;
}

void MyLookAndFeel::drawCircularProgressBar (juce::Graphics& g, juce::ProgressBar& bar,
                                             const juce::String& textToShow)
{
    using namespace juce;

    const auto background = bar.findColour (ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour (ProgressBar::foregroundColourId);
    // The 2 px inset is half the 4 px stroke, so the ring's outer edge stays within the bar.
    const auto b = bar.getLocalBounds().reduced (2, 2).toFloat();
    const auto cx = b.getCentreX();
    const auto cy = b.getCentreY();
    const auto rx = b.getWidth() * 0.5f;
    const auto ry = b.getHeight() * 0.5f;
    const auto arc = getSpinnerArc (Time::getMillisecondCounter());
    const PathStrokeType stroke (4.0f, PathStrokeType::mitered, PathStrokeType::butt);

    Path ring;
    ring.addCentredArc (cx, cy, rx, ry, 0.0f, 0.0f, MathConstants<float>::twoPi, true);
    g.setColour (background);
    g.strokePath (ring, stroke);

    Path moving;
    moving.addCentredArc (cx, cy, rx, ry, 0.0f,
                          degreesToRadians (arc.startDegrees), degreesToRadians (arc.endDegrees), true);
    moving.applyTransform (AffineTransform::rotation (arc.rotation, cx, cy));
    g.setColour (foreground);
    g.strokePath (moving, stroke);

    if (textToShow.isNotEmpty())
    {
        g.setColour (bar.findColour (TextButton::textColourOffId));
        g.setFont (Font (12.0f, Font::italic));
        g.drawText (textToShow, b, Justification::centred, false);
    }
}

juce::Path MyLookAndFeel::createProgressStripes (int width, int height, juce::uint32 ms)
{
    juce::Path p;

    // A zero height would make stripeWidth zero, and with it the modulo below would divide by zero
    // and the loop would never advance.
    if (height <= 0)
        return p;

    const auto stripeWidth = height * 2;
    // The stripes move left by 1 px every 15 ms and repeat after one stripe width. For a height of
    // 20 the width is 40, so the pattern repeats every 600 ms; at 300 ms the first stripe starts
    // at x = -20.
    const auto position = (int) ((ms / 15) % (juce::uint32) stripeWidth);
    const auto sw = (float) stripeWidth;
    const auto h = (float) height;

    // Each stripe fills half its period and leans at 45 degrees, since the bottom edge is shifted
    // by half the stripe width, which equals the height. Running one period past the right edge
    // covers the corner the slant would leave bare.
    for (auto x = (float) -position; x < (float) (width + stripeWidth); x += sw)
        p.addQuadrilateral (x, 0.0f, x + sw * 0.5f, 0.0f, x, h, x - sw * 0.5f, h);

    return p;
}

void MyLookAndFeel::drawLinearProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                           double progress, const juce::String& textToShow)
{
    using namespace juce;

    const auto background = bar.findColour (ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour (ProgressBar::foregroundColourId);
    const auto barBounds = bar.getLocalBounds().toFloat();

    g.setColour (background);
    g.fillRect (barBounds);

    // Both comparisons fail for NaN, which sends it to the striped branch along with values
    // outside 0 to 1.
    if (progress >= 0.0 && progress <= 1.0)
    {
        g.setColour (foreground);
        g.fillRect (barBounds.withWidth (barBounds.getWidth() * (float) progress));
    }
    else if (width > 0 && height > 0)
    {
        // Unknown progress (also NaN): stripes moving through a rounded bar.
        const auto stripes = createProgressStripes (width, height, Time::getMillisecondCounter());

        Image stripeImage (Image::ARGB, width, height, true);

        {
            // The inner scope ends the image's graphics context before the image is used as a
            // fill, so that its drawing is complete.
            Graphics ig (stripeImage);
            ig.setColour (foreground);
            ig.fillRoundedRectangle (barBounds, (float) bar.getHeight() * 0.5f);
        }

        // The image is transparent outside the rounded rectangle, so filling the stripes with it
        // trims them to the round ends without a clip region.
        g.setTiledImageFill (stripeImage, 0, 0, 0.85f);
        g.fillPath (stripes);
    }

    if (textToShow.isNotEmpty())
    {
        // Chosen to stand out from both colours, because the text can lie across filled and
        // unfilled parts at once.
        g.setColour (Colour::contrasting (background, foreground));
        g.setFont (Font ((float) height * labelFontScale));
        g.drawText (textToShow, 0, 0, width, height, Justification::centred, false);
    }
}
