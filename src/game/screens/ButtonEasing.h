#pragma once

#include "orvik/gui/QuadElement.h"

// Buttons and texts flash and ease back to their rest colour, exponentially in time and so alike
// at any frame rate: texts with a half-life of about 34 ms, other nodes of about 138 ms.
class ButtonEasing {
public:
    static constexpr QuadElement::Color BUTTON_REST{1.5, 1.5, 1, 1};
    static constexpr QuadElement::Color STATUS_REST{0.95, 0.97, 2, 1};
    static constexpr QuadElement::Color PRESSED_FLASH{30, 18.5, 5, 1};
    static constexpr double TEXT_FACTOR = 0.98;
    static constexpr double NODE_FACTOR = 0.995;

    // Moves the node's multiply colour toward rest by the factor per millisecond over dt
    // milliseconds; alpha becomes 1.
    static void ease(QuadElement& el, const QuadElement::Color& rest, double dtMillis);
    // "eventEnterDrawing" handler: eases toward `rest` by the frame time.
    static QuadElement::EventHandler onButtonDrawing(QuadElement::Color rest = BUTTON_REST);
    // "pickStatusMousePressed" handler: the bright flash of a press.
    static bool onButtonPressed(QuadElement& el, QuadElement::EventData data);
};
