#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Fills the open database with a random shop: warehouses, articles with size/colour variants
// and a movement register. With insidie, also the awkward rows a real register collects:
// unknown warehouse codes, rows without size, barcodes of other articles or of nothing,
// alternative codes, movements of deleted articles, empty values and every kind of movement.
struct OpzioniRegistro {
    int articoli = 100;
    int variantiPerArticolo = 6;
    int movimenti = 1000;
    int negozi = 10;
    bool insidie = false;
    std::uint64_t seme = 1;
};

// Every kind of movement the register knows, with those that only documents write.
const QStringList& TuttiITipi();

// Writes warehouses into magaz and loads them into the session; returns their codes.
QStringList CreaMagazziniCasuali(int negozi);
void CreaRegistroCasuale(const OpzioniRegistro& opzioni);

// For a program measured one run per process, called as PROGRAMMA CARTELLA RIGHE [--elenco]:
// the first run fills the archive of CARTELLA with a register of RIGHE rows and says so, a later
// one opens it. The exit code when the run ends here (bad arguments, no archive, just filled);
// nothing when the register is ready to be measured.
std::optional<int> PreparaRegistroDiProva(const char* programma, const QStringList& argomenti);

// The peak resident memory of this process so far, in MB.
double PiccoMemoriaMb();
