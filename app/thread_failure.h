// Qt only warns when it cannot start a thread of its own (short of memory
// or of processes), then waits for that thread for ever: the session bus's
// thread, asked for as the first label gets its text, is one. No message
// box can be shown then (it would wait the same way), so the program ends
// with one line on stderr and status 255 (-1).
#pragma once

#include <QString>

namespace pimask::app {

// From here to the end of the process, Qt's word that a thread could not
// be started ends it with ThreadFailureLine(). Other messages go on to the
// message handler that was in place.
void EndOnThreadFailure();

bool IsThreadFailure(const QString& message);
QString ThreadFailureLine();

}  // namespace pimask::app
