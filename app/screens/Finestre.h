#pragma once

// Says how every screen that another area opens is opened (ui/Apertura.h). The program does it
// once at start-up.
void RegistraFinestre();
