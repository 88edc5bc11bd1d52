/* SPDX-License-Identifier: Apache-2.0 */
/* The firmware's memory on the versatilepb board: RAM from address 0, the
   exception vectors copied to 0 at start-up, the stacks beneath the image
   (24 KiB: the deepest board run reaches 6.6 KB), then code, constant data, data,
   zero-filled data and the C heap up to the end of RAM. QEMU loads the ELF's
   segments where they are linked; a raw image (vorbix-board.bin) must be
   loaded at 0x6000, not at 0x10000, where -kernel puts one. BOARD_RAM (bytes)
   is set by the build; the scripts that boot the firmware read __heap_limit
   to give QEMU the same -m. */
ENTRY(_start)

MEMORY {
  low (rw) : ORIGIN = 0, LENGTH = 0x6000
  ram (rwx) : ORIGIN = 0x6000, LENGTH = @BOARD_RAM@ - 0x6000
}

SECTIONS {
  .vectors_space (NOLOAD) : { . = 0x40; } > low
  .stack (NOLOAD) : {
    . = ALIGN(8);
    __stack_bottom = .;
    . = ORIGIN(low) + LENGTH(low) - 0x400;
    __svc_stack_top = .;
    . = ORIGIN(low) + LENGTH(low);
    __irq_stack_top = .;
  } > low

  .text : {
    KEEP(*(.start))
    *(.text .text.*)
    KEEP(*(.init))
    KEEP(*(.fini))
  } > ram
  .rodata : { *(.rodata .rodata.*) } > ram
  .ARM.extab : { *(.ARM.extab* .gnu.linkonce.armextab.*) } > ram
  .ARM.exidx : {
    __exidx_start = .;
    *(.ARM.exidx* .gnu.linkonce.armexidx.*)
    __exidx_end = .;
  } > ram
  .eh_frame : { KEEP(*(.eh_frame)) } > ram
  .preinit_array : {
    __preinit_array_start = .;
    KEEP(*(.preinit_array))
    __preinit_array_end = .;
  } > ram
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
  } > ram
  .fini_array : {
    __fini_array_start = .;
    KEEP(*(SORT(.fini_array.*)))
    KEEP(*(.fini_array))
    __fini_array_end = .;
  } > ram
  .data : { *(.data .data.*) } > ram
  .bss (NOLOAD) : {
    . = ALIGN(4);
    __bss_start__ = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(8);
    __bss_end__ = .;
  } > ram
  end = .;
  __heap_start = .;
  __heap_limit = ORIGIN(ram) + LENGTH(ram);
}
