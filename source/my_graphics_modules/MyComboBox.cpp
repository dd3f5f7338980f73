/*
 * Passes the mouse entering and leaving the box on to two optional callbacks; an unset one is
 * skipped, and the base class's handlers are not called.
 */
#include "MyComboBox.h"

//==============================================================================
MyComboBox::MyComboBox()
    : juce::ComboBox (juce::String())
{
}

MyComboBox::~MyComboBox() = default;

//==============================================================================
void MyComboBox::mouseEnter (const juce::MouseEvent&)
{
    if (onMouseEnter != nullptr)
        onMouseEnter();
}

void MyComboBox::mouseExit (const juce::MouseEvent&)
{
    if (onMouseExit != nullptr)
        onMouseExit();
}
