// SPDX-License-Identifier: Apache-2.0
// The firmware's main loop: the host's Platform on the board's devices.
// Keys from the keyboard port, the pen from UART1 and the test port's
// commands are queued by interrupt; the loop delivers them, moves the game's
// clock to the board's, and sleeps (WFI) until the next timer or tune end
// falls due or an interrupt comes. The game's log goes out on UART0.
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <optional>

#include "host/board/board.h"
#include "host/board/interrupts.h"
#include "host/board/keyboard.h"
#include "host/board/lcd.h"
#include "host/board/memory.h"
#include "host/board/mmio.h"
#include "host/board/options.h"
#include "host/board/pen.h"
#include "host/board/real_time_clock.h"
#include "host/board/semihosting.h"
#include "host/board/test_port.h"
#include "host/board/timer.h"
#include "host/board/uart.h"
#include "host/platform/platform.h"
#include "platform/vm.h"

namespace vorbix::board {
namespace {

Uart log_uart(kLogUart);
Uart pen_uart(kPenUart);
Uart test_uart(kTestUart);
Keyboard keyboard;
Clock board_clock;
Stopwatch stopwatch;
const host::Platform* running = nullptr;

// The C heap the game's scenarios reach with no picture kept (the deepest
// of make board-test's, with the cache off, when giflib decoded the GIFs;
// 756,192 with the host's own decoder, kept: the 20 KB more it would give
// the cache measured worse, docs/performance.md), and room beside it for
// what differs from run to run (a picture served from the cache skips its
// decoder's working memory, so blocks fall elsewhere). board_test.py fails
// a scenario whose C heap, less the cache, passes this reservation.
constexpr std::size_t kGameHeapPeak = 776968;
constexpr std::size_t kHeapMargin = 32 << 10;

// What the C heap's room leaves beside the game's reservation, all of it
// for decoded pictures: taken as one block when the platform starts, so
// they never split the game's memory (at 1536K about 350 KB: every picture
// of the main menu, its focused ones too, is 333 KB; at 2M more).
std::size_t picture_cache_budget() {
  constexpr std::size_t kGame = kGameHeapPeak + kHeapMargin;
  const std::size_t room = c_heap_room();
  return room > kGame ? room - kGame : 0;
}

constexpr uint64_t kNever = UINT64_MAX;

void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (n > 0)
    log_uart.write({line, static_cast<std::size_t>(n) < sizeof line ? static_cast<std::size_t>(n)
                                                                    : sizeof line - 1});
}

class Firmware {
 public:
  Firmware(host::Platform& platform, bool held)
      : platform_(platform), hold_ms_(held ? 0 : kNever), held_(held) {}

  [[noreturn]] void run() {
    for (;;) {
      deliver_input();
      // A held board stays up after the game ends, its LCD showing the last
      // screen, until the test port ends the run.
      if (platform_.exited() && !held_) finish(0);
      follow_clock();
      if (platform_.exited() && !held_) finish(0);
      lcd_show(platform_.screen());
      sleep();
    }
  }

 private:
  // `word`, then the board time the deliveries took since the last report.
  void report(const char* word) {
    if (!held_) return;
    test_uart.write(word);
    test_uart.write(" ");
    write_number(work_us_);
    test_uart.write("\n");
    work_us_ = 0;
  }
  void acknowledge() { report("ok"); }

  // Runs one delivery on the stopwatch.
  template <class Delivery>
  void timed(Delivery delivery) {
    stopwatch.start();
    delivery();
    work_us_ += stopwatch.stop();
  }

  static void write_number(uint64_t value) {
    char digits[24];
    char* text = digits + sizeof digits;
    *--text = '\0';
    do {
      *--text = static_cast<char>('0' + value % 10);
    } while (value /= 10);
    test_uart.write(text);
  }

  void deliver_input() {
    char line[64];
    for (;;) {
      if (const auto key = keyboard.next()) {
        timed([&] {
          platform_.key_event(key->pressed ? VM_KEY_EVENT_PRESSED : VM_KEY_EVENT_RELEASED,
                              key->code);
        });
        acknowledge();
      } else if (pen_uart.next_line(line, sizeof line)) {
        if (const auto pen = parse_pen_line(line)) {
          timed([&] { platform_.pen_event(pen->event, pen->x, pen->y); });
          acknowledge();
        }
      } else if (test_uart.next_line(line, sizeof line)) {
        obey(line);
      } else {
        return;
      }
    }
  }

  void obey(const char* line) {
    const auto command = parse_test_command(line);
    if (!command) return;
    switch (command->kind) {
      case TestCommand::run:
        hold_ms_ = command->value;
        held_reported_ = false;
        work_us_ = 0;
        break;
      case TestCommand::system_event:
        timed([&] { platform_.system_event(static_cast<int32_t>(command->value)); });
        acknowledge();
        break;
      case TestCommand::end:
        finish(0);
    }
  }

  // The game's clock to the board's (no further than the hold).
  void follow_clock() {
    uint64_t now_ms = board_clock.now_us() / 1000;
    if (now_ms > hold_ms_) now_ms = hold_ms_;
    if (now_ms > platform_.elapsed_ms()) {
      timed([&] { platform_.advance(now_ms - platform_.elapsed_ms()); });
    }
    if (held_ && !held_reported_ && platform_.elapsed_ms() == hold_ms_) {
      test_uart.write("at ");
      write_number(hold_ms_);
      report("");
      held_reported_ = true;
    }
  }

  // Until the next due moment (or the hold) or an interrupt.
  void sleep() {
    uint64_t wake_ms = hold_ms_;
    if (const auto due = platform_.next_due_in_ms()) {
      const uint64_t at = platform_.elapsed_ms() + *due;
      if (at < wake_ms) wake_ms = at;
    }
    interrupts_off();
    const uint64_t now_us = board_clock.now_us();
    if (wake_ms == kNever) {
      // Nothing due: a long shot keeps the clock counting for a person
      // playing; a held board's clock stands still instead.
      board_clock.wake_in(held_ ? 0 : UINT32_MAX);
    } else if (wake_ms * 1000 > now_us) {
      board_clock.wake_in(wake_ms * 1000 - now_us);
    } else if (!(held_ && wake_ms == hold_ms_ && held_reported_)) {
      interrupts_on();
      return;  // already due
    } else {
      board_clock.wake_in(0);
    }
    if (!has_input()) wait_for_interrupt();
    interrupts_on();
  }

  bool has_input() { return keyboard.pending() || pen_uart.has_line() || test_uart.has_line(); }

  host::Platform& platform_;
  uint64_t hold_ms_;
  bool held_;
  bool held_reported_ = true;  // nothing asked yet
  uint64_t work_us_ = 0;
};

}  // namespace

void console_write(const char* bytes, std::size_t size) {
  log_uart.write({bytes, size});
}

void finish(int status) {
  interrupts_off();
  const auto bytes = [](std::size_t n) { return static_cast<unsigned long>(n); };
  say("board: C heap peak %lu of %lu bytes, %lu of them reserved for the game, game heap peak %lu "
      "bytes, picture cache peak %lu of %lu bytes, stack peak %lu of %lu bytes\n",
      bytes(c_heap_peak()), bytes(c_heap_room()), bytes(kGameHeapPeak + kHeapMargin),
      bytes(running ? running->stats().heap_peak : 0),
      bytes(running ? running->stats().picture_cache_peak : 0), bytes(picture_cache_budget()),
      bytes(stack_peak()), bytes(stack_size()));
  say("board: RAM in use at most %lu of %lu bytes: %lu below the image (vectors, stacks), the "
      "image %lu, the C heap's peak %lu\n",
      bytes(low_memory_size() + image_size() + c_heap_peak()),
      bytes(low_memory_size() + image_size() + c_heap_room()), bytes(low_memory_size()),
      bytes(image_size()), bytes(c_heap_peak()));
  semihosting::exit(status);
}

}  // namespace vorbix::board

extern "C" void board_irq() {
  using namespace vorbix::board;
  const uint32_t raised = raised_lines();
  if (raised & (1u << kTimerLine)) board_clock.expired();
  if (raised & (1u << kPenUartLine)) pen_uart.receive();
  if (raised & (1u << kTestUartLine)) test_uart.receive();
  if (raised & (1u << kSicLine)) keyboard.receive();
}

extern "C" void board_fault(uint32_t mode, uint32_t address) {
  vorbix::board::say("board: fault in processor mode %#" PRIx32 " near %#" PRIx32 "\n", mode,
                     address);
  vorbix::board::semihosting::exit(3);
}

// What the C++ run-time calls for an exception nothing caught: say what it
// was, then stop the board.
[[noreturn]] void uncaught() {
  const char* what = "not a std::exception";
  try {
    if (const auto current = std::current_exception()) std::rethrow_exception(current);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  vorbix::board::say("board: stopped by an exception nothing caught: %s\n", what);
  vorbix::board::finish(4);
}

int main() {
  using namespace vorbix::board;
  std::set_terminate(uncaught);
  Options options;
  const char* error = nullptr;
  static char line[512];
  std::snprintf(line, sizeof line, "%s", semihosting::command_line());
  if (!parse_options(line, options, error)) {
    say("board: unknown option '%s'\n", error);
    semihosting::exit(2);
  }
  pen_uart.listen();
  test_uart.listen();
  keyboard.listen();
  enable_line(kTimerLine);
  enable_line(kPenUartLine);
  enable_line(kTestUartLine);
  enable_secondary_line(kKeyboardSicLine);
  interrupts_on();
  try {
    vorbix::host::Config config;
    config.entry_point = vm_main;
    config.package = options.package;
    config.system_drive_dir = options.drive;
    config.start_time = read_real_time_clock();
    config.log = [](std::string_view text) { log_uart.write(text); };
    // Only the package's table in RAM (194 KiB less).
    config.package_on_storage = true;
    config.picture_cache_bytes = picture_cache_budget();
    static vorbix::host::Platform platform(config);
    running = &platform;
    lcd_on(platform.screen());
    platform.launch();
    if (options.held) test_uart.write("ready\n");
    Firmware(platform, options.held).run();
  } catch (const std::exception& e) {
    say("board: cannot run the game: %s\n", e.what());
    finish(2);
  }
}
