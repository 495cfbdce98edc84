#!/usr/bin/env python3
"""A stand-in for LinuxCNC's io program (iocontrol): its HAL pins alone,
which the sample configurations connect. The real one needs LinuxCNC's
NML server; the port test runs the configurations' HAL files without it,
the original and the port with the same stand-in."""
import signal
import time

import hal

c = hal.component("iocontrol", "iocontrol.0")
for name, kind, direction in (
    ("user-enable-out", hal.HAL_BIT, hal.HAL_OUT),
    ("emc-enable-in", hal.HAL_BIT, hal.HAL_IN),
    ("user-request-enable", hal.HAL_BIT, hal.HAL_OUT),
    ("coolant-flood", hal.HAL_BIT, hal.HAL_OUT),
    ("coolant-mist", hal.HAL_BIT, hal.HAL_OUT),
    ("lube", hal.HAL_BIT, hal.HAL_OUT),
    ("lube_level", hal.HAL_BIT, hal.HAL_IN),
    ("tool-prepare", hal.HAL_BIT, hal.HAL_OUT),
    ("tool-prepared", hal.HAL_BIT, hal.HAL_IN),
    ("tool-change", hal.HAL_BIT, hal.HAL_OUT),
    ("tool-changed", hal.HAL_BIT, hal.HAL_IN),
    ("tool-number", hal.HAL_S32, hal.HAL_OUT),
    ("tool-prep-number", hal.HAL_S32, hal.HAL_OUT),
    ("tool-prep-pocket", hal.HAL_S32, hal.HAL_OUT),
    ("tool-from-pocket", hal.HAL_S32, hal.HAL_OUT),
    ("tool-prep-index", hal.HAL_S32, hal.HAL_OUT),
):
    c.newpin(name, kind, direction)
c.ready()
signal.signal(signal.SIGTERM, lambda *_: exit(0))
while True:
    time.sleep(1)
