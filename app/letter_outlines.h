// SPDX-License-Identifier: Apache-2.0
// The outlines of the 26 capital letters of the colouring screen, drawn for
// the even-odd fill: every hole is part of the letter's own path.
#ifndef VORBIX_APP_LETTER_OUTLINES_H
#define VORBIX_APP_LETTER_OUTLINES_H

#include <cstdint>

const int32_t LETTER_OUTLINE_COUNT = 26;
const int32_t LETTER_OUTLINE_POINTS = 347;

extern const int32_t letter_point_counts[LETTER_OUTLINE_COUNT];
extern const int32_t letter_outline_coords[2 * LETTER_OUTLINE_POINTS];

#endif  // VORBIX_APP_LETTER_OUTLINES_H
