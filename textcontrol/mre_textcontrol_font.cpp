// Placeholder until this screen is built.
#include "textcontrol/mre_textcontrol.h"

int32_t mre_textcontrol_first_time_init(void) { return 0; }
