#include "host/board/lcd.h"

#include "host/board/mmio.h"
#include "host/platform/surface.h"

namespace vorbix::board {
namespace {

constexpr uintptr_t kTiming0 = 0x00;  // pixels a line: (PPL + 1) * 16
constexpr uintptr_t kTiming1 = 0x04;  // lines a panel: LPP + 1
constexpr uintptr_t kUpperBase = 0x10;
// On the versatile boards the control register sits where other PL110s
// keep the interrupt mask.
constexpr uintptr_t kControl = 0x18;
constexpr uint32_t kEnable = 1u << 0;
constexpr uint32_t kBpp16 = 4u << 1;
constexpr uint32_t kTft = 1u << 5;
constexpr uint32_t kPower = 1u << 11;
// The system controller's CLCD register picks how 16-bit pixels are read;
// 3 is 5:6:5 with red in the top bits. Its lock word must be written first.
constexpr uintptr_t kSystemLock = 0x20;
constexpr uintptr_t kSystemClcd = 0x50;
constexpr uint32_t kUnlock = 0xA05F;
constexpr uint32_t kRgb565 = 3;
static_assert(host::kScreenWidth % 16 == 0, "the panel's lines are whole 16-pixel groups");

}  // namespace

void lcd_show(const uint16_t* screen) {
  reg(kLcd, kUpperBase) = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(screen));
}

void lcd_on(const uint16_t* screen) {
  reg(kSystemControl, kSystemLock) = kUnlock;
  reg(kSystemControl, kSystemClcd) = kRgb565;
  reg(kSystemControl, kSystemLock) = 0;
  reg(kLcd, kTiming0) = ((host::kScreenWidth / 16) - 1) << 2;
  reg(kLcd, kTiming1) = host::kScreenHeight - 1;
  lcd_show(screen);
  reg(kLcd, kControl) = kEnable | kBpp16 | kTft | kPower;
}

}  // namespace vorbix::board
