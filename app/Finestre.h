#pragma once

// Has every area say how its screens open for the others (ui/Apertura.h), and hands the till its
// fiscal printer (ui/MisuratoreCassa.h). The program does it once at start-up.
void RegistraFinestre();
