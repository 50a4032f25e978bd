#pragma once

// Says how every screen that another area opens is opened (ui/Apertura.h), and hands the till
// its fiscal printer (ui/MisuratoreCassa.h). The program does it once at start-up.
void RegistraFinestre();
