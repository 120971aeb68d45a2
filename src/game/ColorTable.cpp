/*
 * Looks up the five fixed colours of a mode; each list follows the order of ColorTable's fields.
 */
#include "game/ColorTable.h"

ColorTable ColorTable::ofMode(int32_t mode) {
    // The same in all modes.
    const V3 touched(0.75, 2.5, 0.3);
    switch (mode) {
    case 1: return {V3(0.1, 0.1, 0.02), V3(1, 1, 0.3), V3(2.5, 0.75, 0.3), V3(3.5, 2, 1), touched};
    case 2: return {V3(0.2, 0.02, 0.02), V3(1.5, 0.75, 0.3), V3(3.5, 0.75, 0.3), V3(4.5, 1, 1), touched};
    default: return {V3(0, 0, 0.02), V3(0.5, 0.75, 1.3), V3(1.5, 0.75, 0.3), V3(2.5, 2, 1), touched};
    }
}
