#!/usr/bin/python3
"""The yardstick of bench/zeda_foglio: the same register rows (bench/FoglioBench.h) with the
same number formats written by openpyxl, streamed (write_only) or built whole in memory.

    /usr/bin/time -v /usr/bin/python3 bench/FoglioBench.py 100000 write_only OUT.xlsx
    /usr/bin/time -v /usr/bin/python3 bench/FoglioBench.py 100000 normale OUT.xlsx
"""
import datetime
import sys
import time

import openpyxl
from openpyxl.cell import WriteOnlyCell

IMPORTO, ALIQUOTA, DATA, ORA = "###,###.00", "0.00", "dd/mm/yyyy", "hh:mm:ss"
TITOLI = ["PUNTO V", "ORIG. V", "Nr", "Data", "Orario", "AM/PM", "Tipo", "Cliente", "Codice Art",
          "Cod.Barre", "Taglia", "Colore", "Descrizione", "Qta", "Prezzo U.", "Sconto", "Totale",
          "Acconto", "Incassato", "Abbuono", "Sospeso", "Operatore", "Stagione", "Tab.Tag.",
          "Fornitore", "Contanti", "Pos", "Resto"]
TIPI = ["VENDITA", "VENDITA", "VENDITA", "RESO", "ACCONTO", "ACQUISTO"]
TAGLIE = ["XS", "S", "M", "L", "XL", "44", "46"]
COLORI = ["NERO", "BLU", "ROSSO", "BIANCO", "GRIGIO"]
OPERATORI = ["ANNA", "MARCO", "LUCIA"]
INIZIO = datetime.date(2024, 1, 1)


def riga(n):
    """The cells of row n as (value, number format); None for an empty cell."""
    ora = 8 + n % 12
    tipo = TIPI[n % 6]
    qta = 1 + n % 3
    prezzo = 1990 + (n % 50) * 100
    sconto = (n % 5) * 5
    totale = prezzo * qta * (100 - sconto) // 100
    contanti, pos = (totale, 0) if n % 2 else (0, totale)
    testo = lambda t: (t, None) if t else None
    importo = lambda centesimi: (centesimi / 100, IMPORTO)
    return [
        testo("NEG%d" % (n % 10)), testo("NEG%d" % (n % 10)), testo(str(100000 + n // 3)),
        (INIZIO + datetime.timedelta(days=n % 366), DATA), (datetime.time(ora, n % 60), ORA),
        testo("AM" if ora < 14 else "PM"), testo(tipo),
        testo("Cliente n°%d D'Amico Niccolò" % (n % 5000) if n % 4 == 0 else ""),
        testo("ART%06d" % (n % 20000)), (8000000000000 + n % 120000, None),
        testo(TAGLIE[n % 7]), testo(COLORI[n % 5]), testo("Maglia girocollo cotone art. %d" % (n % 20000)),
        (qta, None), importo(prezzo), (float(sconto), ALIQUOTA), importo(totale),
        importo(2000 if tipo == "ACCONTO" else 0), importo(contanti), importo(0), importo(0),
        testo(OPERATORI[n % 3]), testo("PE24"), testo("T%d" % (n % 4)),
        testo("Tessuti & C. S.r.l." if tipo == "ACQUISTO" else ""),
        importo(contanti), importo(pos), importo(50 if n % 7 == 0 else 0),
    ]


def main():
    righe, modo, uscita = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    inizio = time.perf_counter()
    libro = openpyxl.Workbook(write_only=(modo == "write_only"))
    if modo == "write_only":
        foglio = libro.create_sheet()

        def cella(valore, formato):
            if formato is None:
                return valore
            c = WriteOnlyCell(foglio, value=valore)
            c.number_format = formato
            return c

        foglio.append(TITOLI)
        for n in range(righe):
            foglio.append([cella(*c) if c else None for c in riga(n)])
    else:
        foglio = libro.active
        foglio.append(TITOLI)
        for n in range(righe):
            for k, c in enumerate(riga(n), start=1):
                if c:
                    cella = foglio.cell(row=n + 2, column=k, value=c[0])
                    if c[1]:
                        cella.number_format = c[1]
    libro.save(uscita)
    print("%d righe (%s): %.2f s" % (righe, modo, time.perf_counter() - inizio))


if __name__ == "__main__":
    main()
