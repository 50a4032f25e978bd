#pragma once

// Says how this area's screens open when another area asks for them (ui/Apertura.h).
void RegistraFinestreMagazzino();
