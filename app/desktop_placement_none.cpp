// Windows and macOS always report a screen with an area, on which the
// window places itself.
#include "app/desktop_placement.h"

namespace pimask::app {

void CentreWhereNoScreenIs(QWidget& /*window*/) {}

}  // namespace pimask::app
