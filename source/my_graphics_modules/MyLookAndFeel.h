#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The kit's look-and-feel: the framework's dark scheme, a few public fields that
    scale fonts and place text, the vector-icon button colours, and a colour set
    derived from one accent colour by setHeaderColor().

    The owner writes the public fields directly; drawing reads them when it runs.
*/
class MyLookAndFeel : public juce::LookAndFeel_V4
{
public:
    //==============================================================================
    /** Colour IDs of the vector-icon button: base + 3 x toggled + (0 normal, 1 over, 2 down). */
    static constexpr int vectorButtonOffColourId      = 0x36020;
    /** Off, mouse over. */
    static constexpr int vectorButtonOffOverColourId  = 0x36021;
    /** Off, pressed. */
    static constexpr int vectorButtonOffDownColourId  = 0x36022;
    /** On, normal. */
    static constexpr int vectorButtonOnColourId       = 0x36023;
    /** On, mouse over. */
    static constexpr int vectorButtonOnOverColourId   = 0x36024;
    /** On, pressed. */
    static constexpr int vectorButtonOnDownColourId   = 0x36025;

    //==============================================================================
    /** Sets the dark scheme, the field defaults and the vector-icon button colours. */
    MyLookAndFeel();
    /** Releases the text-box font. */
    ~MyLookAndFeel() override;

    //==============================================================================
    /** Typeface name and style given to slider text boxes. */
    juce::Font sliderTextBoxFont;
    /** Height of the tooltip band, kept current by the owner. */
    int tooltipHeight = 0;
    /** Justification flags of slider text boxes, set by the owner. */
    int sliderTextBoxJustification = 0;
    /** Accent colour last given to setHeaderColor (or written by the owner). */
    juce::Colour headerColour { 0x00000000u };
    /** Background colour last given to setHeaderColor. */
    juce::Colour headerBackgroundColour { 0x00000000u };
    /** Whether text buttons draw their text bold. */
    bool boldButtonText = true;
    /** Justification flags of text-button text. */
    int buttonTextJustification = juce::Justification::centred;
    /** Text-button font height as a fraction of the button height. */
    float buttonFontScale = 0.6f;
    /** Combo-box font height as a fraction of the box height (at most 42 px). */
    float comboBoxFontScale = 0.6f;
    /** Label, tooltip and progress-bar text height as a fraction of the component height. */
    float labelFontScale = 0.6f;
    /** Popup item height as a multiple of the standard item height (at least 15 px). */
    float popupItemHeightScale = 1.3f;

    //==============================================================================
    /** Derives the colours of sliders, boxes, labels, editors, menus, tooltips and
        buttons from an accent colour and a background colour.
    */
    void setHeaderColor (juce::Colour header, juce::Colour background);

    //==============================================================================
    juce::Path getTickShape (float height) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height,
                          double progress, const juce::String& textToShow) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    //==============================================================================
    /** The spinner drawn for a progress bar of unknown progress. */
    void drawCircularProgressBar (juce::Graphics&, juce::ProgressBar&, const juce::String& textToShow);
    /** The striped bar drawn for a progress bar. */
    void drawLinearProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height,
                                double progress, const juce::String& textToShow);

    //==============================================================================
    /** The two arcs of the rotary knob: a ring for the range and a band for the value. */
    struct RotaryArcs
    {
        juce::Point<float> centre;
        float radius = 0.0f;           // half the smaller side of the knob area less 1 px each side
        bool large = false;            // radius above 25: thin ring, thick inner band
        float outlineRadius = 0.0f, outlineWidth = 0.0f, outlineStart = 0.0f, outlineEnd = 0.0f;
        float valueRadius = 0.0f, valueWidth = 0.0f, valueStart = 0.0f, valueEnd = 0.0f;
    };

    /** Where drawRotarySlider puts its arcs for a knob area and value proportion. */
    static RotaryArcs getRotaryArcs (int x, int y, int width, int height,
                                     float sliderPos, float rotaryStartAngle, float rotaryEndAngle);

    /** Slider and text-box bounds; 15 px stay free beside a box on the left or right. */
    static juce::Slider::SliderLayout computeSliderLayout (int width, int height,
                                                           juce::Slider::TextEntryBoxPosition boxPosition,
                                                           int boxWidth, int boxHeight,
                                                           juce::Slider::SliderStyle style,
                                                           int thumbRadius);

    /** The area that text-button text is fitted into: a vertical indent of at most 4 px. */
    static juce::Rectangle<int> getButtonTextArea (int width, int height);

    /** Height of a popup item: the standard height times the scale, at least 15. */
    static int getPopupItemHeight (int standardMenuItemHeight, float heightScale);

    /** The 1 px line of a popup separator inside its item area. */
    static juce::Rectangle<int> getPopupSeparatorLine (juce::Rectangle<int> itemArea);

    /** The tooltip band inside its parent: 10 px from the left, 30 px short of the right, centred. */
    static juce::Rectangle<int> getTooltipBand (juce::Rectangle<int> parentArea, int bandHeight);

    /** The filled triangle of the corner resizer. */
    static juce::Path createResizerTriangle (int width, int height);

    /** Angles of the spinner's moving arc at a millisecond count. */
    struct SpinnerArc
    {
        float startDegrees = 0.0f, endDegrees = 0.0f, rotation = 0.0f;   // rotation in radians
    };

    /** The spinner's arc at millisecond count ms. */
    static SpinnerArc getSpinnerArc (juce::uint32 ms);

    /** Diagonal stripes of an indeterminate bar of the given size at millisecond count ms. */
    static juce::Path createProgressStripes (int width, int height, juce::uint32 ms);

protected:
    /** The font and colour both look-and-feels draw text-button text in: the button's
        height times buttonFontScale, the on or off text colour, half alpha when disabled.
    */
    void setButtonTextFontAndColour (juce::Graphics&, juce::TextButton&) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyLookAndFeel)
};
