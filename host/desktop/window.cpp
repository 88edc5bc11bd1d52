#include "host/desktop/window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/window_icon.h"

namespace vorbix::desktop {
namespace {

// Below half size the keypad's pictures no longer read.
constexpr double kSmallestScale = 0.5;

[[noreturn]] void fail(const std::string& what) {
  throw WindowError(what + ": " + SDL_GetError());
}

Size body_size(double scale) {
  const Rect body = Placement{scale, 0, 0}.to_window({0, 0, kBodyWidth, kBodyHeight});
  return {body.w, body.h};
}

// The largest body that fits `width` x `height`, at whatever fraction.
Size fitting_body(int width, int height) {
  return body_size(std::max(kSmallestScale, Placement::fitting(width, height).scale));
}

// SDL wakes its own event wait by sending the window a message over a second
// connection to the X server. When the server reads one only after the window
// is gone (a busy server, a window closed at once), that connection holds a
// BadWindow error, read when SDL closes it at the very end, after putting back
// the handler it found at start. Xlib's default handler ends the process, so
// a normal close would exit with 1: the handler SDL finds is this one.
XErrorHandler xlib_default_handler = nullptr;
XIOErrorHandler xlib_default_io_handler = nullptr;
void (*display_lost)() = nullptr;
int ignore_late_wakeups(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  if (display_lost) display_lost();
  return xlib_default_handler ? xlib_default_handler(display, error) : 0;
}
// The connection itself is gone (the client killed from outside, the server
// ended): Xlib ends the process once this returns.
int connection_lost(Display* display) {
  if (display_lost) display_lost();
  return xlib_default_io_handler ? xlib_default_io_handler(display) : 0;
}

struct Frame {
  unsigned long left = 0, right = 0, top = 0, bottom = 0;
};

// A property of 32-bit values (Xlib hands each over as a long), up to `most`.
std::vector<unsigned long> property(Display* display, ::Window window, Atom name, Atom type,
                                    long most) {
  Atom got_type = None;
  int format = 0;
  unsigned long count = 0, left_over = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (name != None &&
      XGetWindowProperty(display, window, name, 0, most, False, type, &got_type, &format, &count,
                         &left_over, &data) == Success &&
      got_type == type && format == 32) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return values;
}

// The frame a window manager will give the window once it is shown, asked
// for before showing it (_NET_REQUEST_FRAME_EXTENTS); none without a window
// manager that answers within a moment.
std::optional<Frame> frame_estimate(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  Display* display = info.info.x11.display;
  const ::Window xwindow = info.info.x11.window;
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", True);
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
  const std::vector<unsigned long> supported =
      property(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", True),
               XA_ATOM, 1024);
  if (request == None || extents == None ||
      std::find(supported.begin(), supported.end(), request) == supported.end()) {
    return std::nullopt;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = xwindow;
  event.xclient.message_type = request;
  event.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  constexpr int kTries = 200;  // 5 ms apart: a window manager answers at once, a busy one later
  for (int i = 0; i < kTries; ++i) {
    const std::vector<unsigned long> frame = property(display, xwindow, extents, XA_CARDINAL, 4);
    if (frame.size() == 4) return Frame{frame[0], frame[1], frame[2], frame[3]};
    SDL_Delay(5);
  }
  return std::nullopt;
}

SDL_Rect usable_area() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {0, 0, 2 * kBodyWidth, 2 * kBodyHeight};
  return usable;
}

}  // namespace

SdlVideo::SdlVideo() {
  // A game in a window has no business keeping the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window's surface is drawn in software. Left to itself SDL would try
  // OpenGL first, and Mesa's driver alone costs more memory than the whole
  // game, for one small picture a second. SDL_FRAMEBUFFER_ACCELERATION=1 in
  // the environment still chooses it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Closing the window is a window event the player decides about (kiosk
  // mode ignores it); SDL_QUIT is then only a signal or the session ending.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The window's class (X) and application id (Wayland) are the launcher's
  // name, which is how docks tie the window to it; SDL would use the
  // executable's. A class set in the environment still wins.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", VORBIX_APP_ID, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", VORBIX_APP_ID, 0);
  if (!xlib_default_handler) xlib_default_handler = XSetErrorHandler(ignore_late_wakeups);
  if (!xlib_default_io_handler) xlib_default_io_handler = XSetIOErrorHandler(connection_lost);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open the display");
  // Without a display SDL falls back to drivers that show nothing; a player
  // nobody can see is no use unless someone asked for it by name.
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("no display to open a window on (SDL offers only its " + driver + " driver)");
  }
}

void SdlVideo::on_display_lost(void (*handler)()) {
  display_lost = handler;
}

SdlVideo::~SdlVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(int scale, bool fullscreen) {
  const SDL_Rect usable = usable_area();
  const Size size = scale > 0 ? body_size(scale) : fitting_body(usable.w, usable.h);
  // The scale asked for is kept, but part of the phone will be off screen.
  if (scale > 0 && !fullscreen && (size.w > usable.w || size.h > usable.h)) {
    std::fprintf(stderr,
                 "vorbix: --scale %d makes the window %d x %d, larger than the %d x %d the "
                 "screen has room for; without --scale it takes the largest size that fits\n",
                 scale, size.w, size.h, usable.w, usable.h);
  }
  window_.reset(SDL_CreateWindow("Vorbix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                 size.h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
  if (!window_) fail("cannot open a window");
  set_window_icon(window_.get());
  const Size smallest = body_size(kSmallestScale);
  SDL_SetWindowMinimumSize(window_.get(), smallest.w, smallest.h);
  if (fullscreen) set_fullscreen(true);
  if (scale == 0 && !fullscreen) fit_with_frame(usable);
  SDL_ShowWindow(window_.get());
  SDL_Surface* target = surface();
  placement_ = Placement::fitting(target->w, target->h);
}

void Window::fit_with_frame(const SDL_Rect& usable) {
  // The whole framed window must fit the usable area, its frame included.
  const std::optional<Frame> frame = frame_estimate(window_.get());
  if (!frame) return;
  const int frame_w = static_cast<int>(frame->left + frame->right);
  const int frame_h = static_cast<int>(frame->top + frame->bottom);
  const Size fits = fitting_body(usable.w - frame_w, usable.h - frame_h);
  SDL_SetWindowSize(window_.get(), fits.w, fits.h);
  // A window placed before it is shown is placed by its frame's corner (the
  // window manager's gravity), so the framed window is what is centred.
  SDL_SetWindowPosition(window_.get(), usable.x + (usable.w - fits.w - frame_w) / 2,
                        usable.y + (usable.h - fits.h - frame_h) / 2);
}

void Window::set_fullscreen(bool on) {
  SDL_Window* window = window_.get();
  if (on == fullscreen()) return;
  if (on) {
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
    // A window manager makes the window full screen when asked; a bare X
    // server (a kiosk's session) has none to ask, so the window is also
    // made borderless and as large as the display by hand.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) == 0) {
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, display.x, display.y);
      SDL_SetWindowSize(window, display.w, display.h);
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowSize(window, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::grab_input() {
  SDL_SetWindowKeyboardGrab(window_.get(), SDL_TRUE);
  SDL_SetWindowMouseGrab(window_.get(), SDL_TRUE);
}

void Window::set_title(const char* title) {
  SDL_SetWindowTitle(window_.get(), title);
}

SDL_Surface* Window::surface() {
  SDL_Surface* target = SDL_GetWindowSurface(window_.get());
  if (!target) fail("cannot draw in the window");
  return target;
}

std::unique_ptr<SDL_Renderer, Window::Deleter> Window::painter(SDL_Surface* target) {
  std::unique_ptr<SDL_Renderer, Deleter> renderer(SDL_CreateSoftwareRenderer(target));
  if (!renderer) fail("cannot draw in the window");
  return renderer;
}

SDL_Rect Window::blit_screen(SDL_Surface* target, const uint16_t* screen) {
  const SDL_PixelFormat& format = *target->format;
  if (!staging_ || staging_->format->format != format.format) {
    staging_.reset(SDL_CreateRGBSurfaceWithFormat(0, kScreenRect.w, kScreenRect.h,
                                                  format.BitsPerPixel, format.format));
    if (!staging_) fail("cannot make the screen's picture");
    SDL_SetSurfaceBlendMode(staging_.get(), SDL_BLENDMODE_NONE);
  }
  // Converted at the screen's own size, then stretched within one format:
  // SDL's fastest nearest-neighbour path, and the only conversion per flush.
  SDL_ConvertPixels(kScreenRect.w, kScreenRect.h, SDL_PIXELFORMAT_RGB565, screen,
                    kScreenRect.w * static_cast<int>(sizeof(uint16_t)), format.format,
                    staging_->pixels, staging_->pitch);
  const Rect on_window = placement_.to_window(kScreenRect);
  SDL_Rect target_rect{on_window.x, on_window.y, on_window.w, on_window.h};
  SDL_BlitScaled(staging_.get(), nullptr, target, &target_rect);
  return target_rect;
}

void Window::paint_all(const uint16_t* screen, const std::set<int32_t>& held, SoftKeys soft_keys) {
  SDL_Surface* target = surface();
  placement_ = Placement::fitting(target->w, target->h);
  {
    auto renderer = painter(target);
    paint_body(renderer.get(), placement_, held, soft_keys);
    SDL_RenderFlush(renderer.get());
  }
  blit_screen(target, screen);
  SDL_UpdateWindowSurface(window_.get());
}

void Window::paint_screen(const uint16_t* screen) {
  const SDL_Rect shown = blit_screen(surface(), screen);
  SDL_UpdateWindowSurfaceRects(window_.get(), &shown, 1);
}

void Window::paint_key(const Button& button, bool pressed, SoftKeys soft_keys) {
  SDL_Surface* target = surface();
  Rect area;
  {
    auto renderer = painter(target);
    area = paint_button(renderer.get(), placement_, button, pressed, soft_keys);
    SDL_RenderFlush(renderer.get());
  }
  const SDL_Rect whole{0, 0, target->w, target->h};
  const SDL_Rect wanted{area.x, area.y, area.w, area.h};
  SDL_Rect shown;
  if (SDL_IntersectRect(&whole, &wanted, &shown)) {
    SDL_UpdateWindowSurfaceRects(window_.get(), &shown, 1);
  }
}

}  // namespace vorbix::desktop
