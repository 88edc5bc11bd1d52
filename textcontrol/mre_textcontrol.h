// The text panel control: bitmap fonts, text layout and the panel.
#ifndef VORBIX_TEXTCONTROL_MRE_TEXTCONTROL_H
#define VORBIX_TEXTCONTROL_MRE_TEXTCONTROL_H

#include <cstdint>

// Loads the two bitmap fonts; 0, or -3 on the first failure.
int32_t mre_textcontrol_first_time_init(void);

#endif  // VORBIX_TEXTCONTROL_MRE_TEXTCONTROL_H
