# SPDX-License-Identifier: Apache-2.0
"""countdown.mid: our own arrangement of the traditional alphabet-song
melody ("Ah ! vous dirai-je, maman", 1761, public domain)."""

import io

import mido

import common as c

TPB = 96  # ticks per quarter note
BAR = 4 * TPB

# The melody, one (MIDI note, quarter notes) pair at a time, in C major.
_A = [(60, 1), (60, 1), (67, 1), (67, 1), (69, 1), (69, 1), (67, 2),
      (65, 1), (65, 1), (64, 1), (64, 1), (62, 1), (62, 1), (60, 2)]
_B = [(67, 1), (67, 1), (65, 1), (65, 1), (64, 1), (64, 1), (62, 2)]
MELODY = _A + _B + _B + _A

# One chord root per half bar, under the melody above.
_CHORDS_A = [48, 48, 53, 48, 53, 48, 55, 48]
_CHORDS_B = [48, 53, 48, 55]
ROOTS = _CHORDS_A + _CHORDS_B + _CHORDS_B + _CHORDS_A


def _events():
    """(tick, message) pairs for the whole tune."""
    ev = []
    t = 0
    for note, beats in MELODY:
        dur = beats * TPB
        ev.append((t, mido.Message("note_on", channel=0, note=note + 12, velocity=92)))
        ev.append((t + dur - 8, mido.Message("note_off", channel=0, note=note + 12, velocity=0)))
        t += dur
    melody_end = t
    # A plucked bass: root on the beat, the fifth on the off-beat.
    t = 0
    for root in ROOTS:
        for note in (root - 12, root - 5):
            ev.append((t, mido.Message("note_on", channel=1, note=note, velocity=70)))
            ev.append((t + TPB - 12, mido.Message("note_off", channel=1, note=note, velocity=0)))
            t += TPB
    assert t == melody_end and t % BAR == 0
    return ev, melody_end


def build():
    mid = mido.MidiFile(type=0, ticks_per_beat=TPB)
    track = mido.MidiTrack()
    mid.tracks.append(track)
    track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(108), time=0))
    track.append(mido.MetaMessage("time_signature", numerator=4, denominator=4, time=0))
    track.append(mido.Message("program_change", channel=0, program=10, time=0))  # music box
    track.append(mido.Message("program_change", channel=1, program=45, time=0))  # pizzicato
    ev, end = _events()
    ev.sort(key=lambda e: (e[0], e[1].type != "note_off", e[1].channel, e[1].note))
    now = 0
    for tick, msg in ev:
        track.append(msg.copy(time=tick - now))
        now = tick
    # Ending exactly on the bar line makes the restart seamless.
    track.append(mido.MetaMessage("end_of_track", time=end - now))
    buf = io.BytesIO()
    mid.save(file=buf)
    data = buf.getvalue()
    assert len(data) < 1024, len(data)
    c.write("countdown.mid", data)
