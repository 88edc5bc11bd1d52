// SPDX-License-Identifier: Apache-2.0
// The handset platform's programming interface, as Vorbix uses it.
//
// This header is the only thing the game includes from the platform. Every
// call is implemented by the handset's runtime or, off the handset, by
// host/platform. All values are fixed-width; all calls have C linkage.
#ifndef VORBIX_PLATFORM_VM_H
#define VORBIX_PLATFORM_VM_H

#include <cstdint>

extern "C" {

// ---------------------------------------------------------------------------
// Application entry and events
// ---------------------------------------------------------------------------

// Implemented by the application; called once by the platform at launch.
void vm_main(void);

// System events (first argument of the system-event callback).
enum {
  VM_SYSEVT_SHOWN = 1,    // the application is in the foreground
  VM_SYSEVT_CREATED = 4,  // sent once at launch, after vm_main
  VM_SYSEVT_QUIT = 5,     // the application must end
  VM_SYSEVT_HIDDEN = 6,   // the application went to the background
};

// Key events and codes (arguments of the key callback).
enum {
  VM_KEY_EVENT_RELEASED = 1,
  VM_KEY_EVENT_PRESSED = 2,
};
enum {
  VM_KEY_UP = -1,
  VM_KEY_DOWN = -2,
  VM_KEY_LEFT = -3,
  VM_KEY_RIGHT = -4,
  VM_KEY_OK = -5,
  VM_KEY_LEFT_SOFTKEY = -6,
  VM_KEY_RIGHT_SOFTKEY = -7,
  // Digits and letters arrive as their character codes ('5' is 53).
};

// Pen events (first argument of the pen callback).
enum {
  VM_PEN_EVENT_PRESSED = 1,
  VM_PEN_EVENT_RELEASED = 2,
  VM_PEN_EVENT_MOVED = 3,
};

typedef void (*vm_sysevt_callback_t)(int32_t message, int32_t param);
typedef void (*vm_key_callback_t)(int32_t event, int32_t keycode);
typedef void (*vm_pen_callback_t)(int32_t event, int32_t x, int32_t y);

void vm_reg_sysevt_callback(vm_sysevt_callback_t callback);
void vm_reg_keyboard_callback(vm_key_callback_t callback);
void vm_reg_pen_callback(vm_pen_callback_t callback);

// Ends the application: no callback is called after the current one returns.
void vm_exit_app(void);

// ---------------------------------------------------------------------------
// Memory (the application heap; null when it is exhausted)
// ---------------------------------------------------------------------------

void* vm_malloc(int32_t size);
void* vm_calloc(int32_t size);  // zero-filled
void vm_free(void* ptr);

// ---------------------------------------------------------------------------
// Timers and time
// ---------------------------------------------------------------------------

typedef void (*vm_timer_callback_t)(int32_t timer_id);

// A timer fires every `period_ms` until deleted. Ids are >= 0 (0 is a valid
// id); a negative result means the platform refused the timer.
int32_t vm_create_timer(uint32_t period_ms, vm_timer_callback_t callback);
// 0 when the timer existed and is gone, negative for an unknown id.
int32_t vm_delete_timer(int32_t timer_id);

typedef struct vm_time_t {
  int32_t year;
  int32_t mon;   // 1 ... 12
  int32_t day;   // 1 ... 31
  int32_t hour;  // 0 ... 23
  int32_t min;   // 0 ... 59
  int32_t sec;   // 0 ... 59
} vm_time_t;

// Fills the record with the current local date and time; 0 on success.
int32_t vm_get_time(vm_time_t* time);

// ---------------------------------------------------------------------------
// Layers, clip and drawing primitives
//
// Pixel buffers are RGB565, row-major, no padding. Every primitive is
// clipped to its buffer and to the clip rectangle.
// ---------------------------------------------------------------------------

int32_t vm_graphic_get_screen_width(void);   // 240
int32_t vm_graphic_get_screen_height(void);  // 320

// A layer of w x h pixels at (x, y) on the screen. `transparent_colour` is
// an RGB565 value that flush treats as see-through, or -1 for none.
// Returns a handle >= 0, negative when refused.
int32_t vm_graphic_create_layer(int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t transparent_colour);
uint8_t* vm_graphic_get_layer_buffer(int32_t layer);  // null for a bad handle
int32_t vm_graphic_delete_layer(int32_t layer);       // 0, negative for a bad handle

// Composes the given layers onto the screen in array order and shows it.
int32_t vm_graphic_flush_layer(int32_t* layers, int32_t count);

// Restricts drawing on layers to x1 <= x < x2, y1 <= y < y2: the right and
// bottom edges are exclusive, so (x, y, x + width, y + height) is exactly the
// width x height box at (x, y).
void vm_graphic_set_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void vm_graphic_reset_clip(void);

// A w x h box outlined in `line_colour` and filled with `fill_colour`.
void vm_graphic_fill_rect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                          uint16_t line_colour, uint16_t fill_colour);
// The one-pixel outline of a w x h box.
void vm_graphic_rect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                     uint16_t colour);
// A line from (x1, y1) to (x2, y2), both ends included.
void vm_graphic_line(uint8_t* buffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     uint16_t colour);
// A filled box with corners rounded to radius `corner`.
void vm_graphic_fill_roundrect(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t corner, uint16_t colour);

typedef struct vm_graphic_color {
  uint32_t vm_color_565;  // RGB565 in the low 16 bits: what is drawn
  uint32_t vm_color_888;  // 24-bit companion value (kept, not drawn)
} vm_graphic_color;

// Sets the colour of the next polygon fill.
void vm_graphic_setcolor(vm_graphic_color* colour);

typedef struct vm_graphic_point {
  int16_t x;
  int16_t y;
} vm_graphic_point;

// Fills the polygon through `count` points (closed from the last point to
// the first) on the layer's buffer with the even-odd rule.
void vm_graphic_fill_polygon(int32_t layer, vm_graphic_point* points, int32_t count);

// ---------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------

// Decodes a JPEG or GIF file held in memory into a canvas (all its frames).
// Returns a canvas handle >= 0, or negative when the bytes cannot be decoded.
int32_t vm_graphic_load_image(uint8_t* bytes, int32_t size);
// Pixels of frame 1 of the canvas (frames follow each other in the buffer).
uint8_t* vm_graphic_get_canvas_buffer(int32_t canvas);
int32_t vm_graphic_release_canvas(int32_t canvas);  // 0, negative for a bad handle

// Properties of one frame of a canvas: 20 bytes.
typedef struct vm_graphic_imgprop {
  uint16_t frame_count;        // at 0: frames in the canvas
  uint16_t left;               // at 2: frame position on the picture
  uint16_t top;                // at 4
  uint16_t width;              // at 6: frame width in pixels
  uint16_t height;             // at 8: frame height in pixels
  uint16_t delay_cs;           // at 10: display time, hundredths of a second
  int32_t transparent_colour;  // at 12: RGB565 key, -1 when opaque
  uint32_t reserved;           // at 16: zero
} vm_graphic_imgprop;

// Frames are numbered from 1. Null for a bad canvas or frame.
vm_graphic_imgprop* vm_graphic_get_img_property(int32_t canvas, uint8_t frame);

// Copies the w x h rectangle at (sx, sy) of frame `frame` of the picture
// whose pixels `src` is (a canvas buffer, or a layer buffer with frame 1)
// to (x, y) of `dst`. Pixels in the source's transparent colour are not
// copied. 0 on success, negative when a buffer or the frame is unknown.
int32_t vm_graphic_blt(uint8_t* dst, int32_t x, int32_t y, uint8_t* src, int32_t sx, int32_t sy,
                       int32_t width, int32_t height, int32_t frame);

typedef struct vm_graphic_img_info {
  int32_t width;   // at 0
  int32_t height;  // at 4
} vm_graphic_img_info;

// Reads a picture's size from its header without decoding it.
// 0 on success, negative when the bytes are not a known picture.
int32_t vm_graphic_get_img_property_ex(uint8_t* bytes, int32_t size, vm_graphic_img_info* info);

// ---------------------------------------------------------------------------
// Text in the platform's own font
// ---------------------------------------------------------------------------

enum { VM_FONT_SMALL = 1, VM_FONT_MEDIUM = 2, VM_FONT_LARGE = 3 };

void vm_font_set_font_size(int32_t size);

// Converts a NUL-terminated single-byte text into NUL-terminated UCS-2 in
// `dst`, which holds `dst_bytes` bytes. Returns 0, negative when it did not fit.
int32_t vm_gb2312_to_ucs2(uint16_t* dst, int32_t dst_bytes, const char* src);
int32_t vm_wstrlen(const uint16_t* text);
int32_t vm_graphic_get_character_width(uint16_t character);
int32_t vm_graphic_get_string_width(const uint16_t* text);
// Draws `length` characters of `text` with the top-left corner at (x, y).
void vm_graphic_textout(uint8_t* buffer, int32_t x, int32_t y, const uint16_t* text, int32_t length,
                        uint16_t colour);

// ---------------------------------------------------------------------------
// Resources of the application package
// ---------------------------------------------------------------------------

// A fresh heap copy of the named resource (release it with vm_free), its
// length stored through `size`; null when the package lacks it.
uint8_t* vm_load_resource(const char* name, int32_t* size);

// Supplies the bytes of numbered resources (the tunes) on request.
typedef uint8_t* (*vm_res_provider_t)(int32_t res_id, int32_t* size);
void vm_reg_res_provider(vm_res_provider_t provider);

// ---------------------------------------------------------------------------
// Sound: Standard MIDI Files
// ---------------------------------------------------------------------------

enum {
  VM_MIDI_EVENT_FINISHED = 1,  // the tune has played its repeats
};

typedef void (*vm_midi_callback_t)(int32_t handle, int32_t event);

// Plays resource `res_id` from the registered provider `repeats` times.
// Returns a handle >= 0, negative when the bytes are not a playable tune.
int32_t vm_midi_play(int32_t res_id, int32_t repeats, vm_midi_callback_t callback);
// Stops the tune; no callback follows. An unknown handle is ignored.
void vm_midi_stop(int32_t handle);

// ---------------------------------------------------------------------------
// Files (paths are UCS-2, "C:\name")
// ---------------------------------------------------------------------------

enum {
  VM_FILE_MODE_READ = 1,
  VM_FILE_MODE_WRITE = 2,         // an existing file
  VM_FILE_MODE_CREATE_WRITE = 4,  // created, or truncated when it exists
};
enum { VM_FILE_BINARY = 1 };
enum { VM_FILE_SEEK_BEGIN = 1 };
enum { VM_FILE_ATTR_HIDDEN = 2 };

// The system drive's letter in the low 8 bits.
int32_t vm_get_system_driver(void);

// A handle >= 0 (0 is valid), negative on failure.
int32_t vm_file_open(const uint16_t* path, uint32_t mode, uint32_t binary);
int32_t vm_file_seek(int32_t handle, int32_t offset, int32_t base);  // 0, negative on failure
// Both return the number of bytes done (also stored through `done`),
// negative on failure.
int32_t vm_file_read(int32_t handle, void* data, uint32_t length, uint32_t* done);
int32_t vm_file_write(int32_t handle, void* data, uint32_t length, uint32_t* done);
void vm_file_close(int32_t handle);
int32_t vm_file_set_attributes(const uint16_t* path, uint8_t attributes);  // 0, negative

// ---------------------------------------------------------------------------
// Log
// ---------------------------------------------------------------------------

// Writes one finished line (the caller formats it) to the platform's log.
void vm_app_log(const char* line);

}  // extern "C"

#endif  // VORBIX_PLATFORM_VM_H
