/*
 * Holds the one shared echo store and empties it by assigning a fresh one.
 */
#include "driver/echo.h"

namespace zolt {

EchoStore EKO;

void resetEchoStore() { EKO = EchoStore{}; }

}  // namespace zolt
