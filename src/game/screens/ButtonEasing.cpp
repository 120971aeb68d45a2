/*
 * A press overwrites the element's colour, and every later draw moves it part of the way back. The
 * current colour is the only state, so a new press simply restarts the fade.
 */
#include "game/screens/ButtonEasing.h"

#include <cmath>

#include "orvik/CTX.h"
#include "orvik/gui/QuadElementBFText.h"

void ButtonEasing::ease(QuadElement& el, const QuadElement::Color& rest, double dtMillis) {
    const bool isText = dynamic_cast<const QuadElementBFText*>(&el) != nullptr;
    // Over 16 ms a text keeps about 72% of its distance to rest, another node about 92%.
    const double p = std::pow(isText ? TEXT_FACTOR : NODE_FACTOR, dtMillis);
    const QuadElement::Color c = el.rgbaMul;
    el.setRGBAMul(rest.r * (1 - p) + c.r * p, rest.g * (1 - p) + c.g * p, rest.b * (1 - p) + c.b * p, 1);
}

QuadElement::EventHandler ButtonEasing::onButtonDrawing(QuadElement::Color rest) {
    return [rest](QuadElement& el, QuadElement::EventData) {
        ease(el, rest, CTX::ctx().dtFrame());
        return false;
    };
}

bool ButtonEasing::onButtonPressed(QuadElement& el, QuadElement::EventData) {
    el.setRGBAMul(PRESSED_FLASH.r, PRESSED_FLASH.g, PRESSED_FLASH.b, PRESSED_FLASH.a);
    return false;
}
