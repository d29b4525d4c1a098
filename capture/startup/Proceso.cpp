/*
 * Makes the process ignore the file-size-limit signal.
 */
#include "Proceso.h"

#include <csignal>

void PreparaProceso() { std::signal(SIGXFSZ, SIG_IGN); }
