#pragma once

// Says how every screen that another area opens is opened (ui/Apertura.h), and which prompt
// guards the register's deletions. The program does it once at start-up.
void RegistraFinestre();
