#!/usr/bin/env python3
"""Stand-ins for LinuxCNC's user-space programs that the sample
configurations connect to: their HAL pins alone. The real ones need
LinuxCNC's NML server (io, as iocontrol) or a display
(hal_manualtoolchange); the port test runs the configurations' HAL files
without either, the original and the port with the same stand-in.
Usage: user_component_stand_in.py iocontrol|hal_manualtoolchange"""
import signal
import sys
import time

import hal

B, S = hal.HAL_BIT, hal.HAL_S32
IN, OUT = hal.HAL_IN, hal.HAL_OUT
COMPONENTS = {
    "iocontrol": ("iocontrol.0", (
        ("user-enable-out", B, OUT), ("emc-enable-in", B, IN),
        ("user-request-enable", B, OUT), ("coolant-flood", B, OUT),
        ("coolant-mist", B, OUT), ("lube", B, OUT), ("lube_level", B, IN),
        ("tool-prepare", B, OUT), ("tool-prepared", B, IN),
        ("tool-change", B, OUT), ("tool-changed", B, IN),
        ("tool-number", S, OUT), ("tool-prep-number", S, OUT),
        ("tool-prep-pocket", S, OUT), ("tool-from-pocket", S, OUT),
        ("tool-prep-index", S, OUT),
    )),
    "hal_manualtoolchange": ("hal_manualtoolchange", (
        ("change", B, IN), ("changed", B, OUT), ("number", S, IN),
        ("change_button", B, IN),
    )),
}

name = sys.argv[1]
prefix, pins = COMPONENTS[name]
c = hal.component(name, prefix)
for pin, kind, direction in pins:
    c.newpin(pin, kind, direction)
c.ready()
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
while True:
    time.sleep(1)
