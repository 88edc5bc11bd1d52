// SPDX-License-Identifier: Apache-2.0
// Fetching the package's resources, the loading screen and the start-up
// sequence that runs when the child leaves the welcome screen.
#include "app/vorbix_resources.h"

#include <cstdlib>

#include "app/find_words.h"
#include "app/vorbix.h"
#include "app/vorbix_settings.h"
#include "app/vorbix_sound.h"
#include "controls/vorbix_log.h"
#include "textcontrol/mre_textcontrol.h"

namespace {

// A resource is fetched once and kept: one that is already held (a retried
// start-up) is not fetched again, which would lose the first copy.
int32_t fetch(ImageResource* image, const char* name) {
  if (image->res != nullptr) return 0;
  image->res = vm_load_resource(name, &image->size);
  return image->res != nullptr ? 0 : -5;
}

struct NamedImage {
  ImageResource* image;
  const char* name;
  const char* failure;
};

// Fetches in table order and stops at the first failure, naming it.
int32_t fetch_all(const NamedImage* table, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (fetch(table[i].image, table[i].name) != 0) {
      VORBIX_LOG(VORBIX_LOG_TRACE, "%s", table[i].failure);
      return -5;
    }
  }
  return 0;
}

int32_t fetch_letters_and_words() {
  // Interleaved: letter 0, word 0, letter 1, word 1 ...
  for (int32_t i = 0; i < LETTER_COUNT; ++i) {
    if (fetch(&app_cntrl.array_of_alphabet_images[i], vorbix_letter_image_names[i]) != 0) {
      VORBIX_LOG(VORBIX_LOG_TRACE,
                 "vorbix_load_image_res  app_cntrl.array_of_alphabet_images[%d].res  failed",
                 static_cast<int>(i));
      return -5;
    }
    if (fetch(&app_cntrl.array_of_words_images[i], vorbix_word_image_names[i]) != 0) {
      VORBIX_LOG(VORBIX_LOG_TRACE,
                 "vorbix_load_image_res  app_cntrl.array_of_words_images[%d].res  failed",
                 static_cast<int>(i));
      return -5;
    }
  }
  return 0;
}

// Byte 0 of the record is the sound setting. The game writes only 0 and 1;
// any other value is a damaged file and reads as the default, sound on.
void take_sound_setting() {
  if (menu_settings[0] > 1) menu_settings[0] = 1;
  app_cntrl.sound_on = menu_settings[0];
}

void load_settings() {
  // A handle of 0 is a successful open too: only a negative one means the
  // file was not there.
  if (check_for_common_file_in_ram() >= 0) {
    load_menu_settings_in_ram();
    take_sound_setting();
    return;
  }
  menu_settings[0] = 1;
  app_cntrl.sound_on = 1;
  add_entry_to_menu_settings_file(0, menu_settings);
}

void seed_random() {
  vm_time_t now = {0, 0, 0, 0, 0, 0};
  vm_get_time(&now);
  srand(static_cast<unsigned>(now.sec));
}

}  // namespace

int32_t vorbix_load_loader_res(void) {
  const NamedImage table[] = {
      {&app_cntrl.background_img, "background.jpg",
       "vorbix_load_image_res  BACKGROUND_IMAGE failed"},
      {&app_cntrl.loader_img, "loader.gif", "vorbix_load_image_res  loader.gif failed"},
  };
  return fetch_all(table, 2);
}

void vorbix_show_loader(void) {
  VORBIX_LOG(VORBIX_LOG_TRACE, "vorbix_show_loader");
  mre_blt_image(app_cntrl.layer_buffer, 0, 0, &app_cntrl.background_img, 0, 0, 0, 0);
  vm_graphic_img_info size = {0, 0};
  vm_graphic_get_img_property_ex(app_cntrl.loader_img.res, app_cntrl.loader_img.size, &size);
  // Only the first frame is drawn; nothing animates it.
  const int32_t x = (240 - size.width) / 2;
  const int32_t y = (vm_graphic_get_screen_height() - size.height) / 2;
  mre_blt_image(app_cntrl.layer_buffer, x, y, &app_cntrl.loader_img, 0, 0, 0, 0);
  vorbix_flush_screen();
}

int32_t vorbix_load_image_res(void) {
  const NamedImage buttons[] = {
      {&app_cntrl.back_img, "back.jpg", "vorbix_load_image_res  back.jpg failed"},
      {&app_cntrl.arrow_right_img, "arrow_1.jpg", "vorbix_load_image_res  arrow_1.jpg failed"},
      {&app_cntrl.arrow_left_img, "arrow.jpg", "vorbix_load_image_res  arrow failed"},
      {&app_cntrl.back_pressed_img, "back_s.jpg", "vorbix_load_image_res  back_s.jpg  failed"},
  };
  const NamedImage indicators[] = {
      {&app_cntrl.sound_img[1], "sound_on.jpg", "vorbix_load_image_res  sound_on.jpg  failed"},
      {&app_cntrl.sound_img[0], "sound_off.jpg", "vorbix_load_image_res  sound_off.jpg  failed"},
      {&app_cntrl.status_img[1], "right.gif", "vorbix_load_image_res  right.jif  failed"},
      {&app_cntrl.status_img[0], "wrong.gif", "vorbix_load_image_res  wrong.gif failed"},
  };
  if (fetch_all(buttons, 4) != 0) return -5;
  if (fetch_letters_and_words() != 0) return -5;
  return fetch_all(indicators, 4);
}

int32_t vorbix_load_audio_res(void) {
  vm_reg_res_provider(vorbix_res_provider);
  app_cntrl.tune_res_id = TUNE_RES_ID;
  app_cntrl.tune_res = nullptr;
  app_cntrl.tune_res = vm_load_resource("countdown.mid", &app_cntrl.tune_res_size);
  return app_cntrl.tune_res != nullptr ? 0 : -5;
}

void vorbix_first_time_entry(void) {
  VORBIX_LOG(VORBIX_LOG_TRACE, "vorbix_first_time_entry: start");
  int32_t result = vorbix_load_loader_res();
  if (result != 0) {
    // Still on the welcome screen; the next key or touch tries again.
    VORBIX_LOG(VORBIX_LOG_TRACE, "vorbix_first_time_entry : vorbix_load_image_res  retval = %d",
               static_cast<int>(result));
    return;
  }
  vorbix_show_loader();

  result = vorbix_load_image_res();
  if (result != 0) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "vorbix_first_time_entry : vorbix_load_image_res  retval = %d",
               static_cast<int>(result));
    vorbix_exit_app();
    return;
  }

  load_settings();

  result = vorbix_load_audio_res();
  if (result != 0) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "vorbix_first_time_entry : vorbix_load_audio_res  retval = %d",
               static_cast<int>(result));
    vorbix_exit_app();
    return;
  }

  app_cntrl.status_timer = -1;
  app_cntrl.word_scroll_timer = -1;
  app_cntrl.input_enabled = 1;
  app_cntrl.from_background = 0;
  app_cntrl.learn_abc_letter = 0;

  result = main_menu_items_init();
  if (result != 0) {
    VORBIX_LOG(VORBIX_LOG_TRACE,
               "vorbix_first_time_entry : vorbix_main_menu_items_init  retval = %d",
               static_cast<int>(result));
    vorbix_exit_app();
    return;
  }

  seed_random();
  mre_textcontrol_first_time_init();
  vorbix_main_menu_screen();
  vorbix_find_words_items_init();
  VORBIX_LOG(VORBIX_LOG_TRACE, "vorbix_first_time_entry: end");
}
