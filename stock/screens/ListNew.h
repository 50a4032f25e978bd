#pragma once

#include "stock/Articoli.h"
#include "stock/SchedaArticolo.h"

#include <QDialog>
#include <QMap>
#include <functional>

class GrigliaGiacenze;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "GESTIONE ARTICOLI DI MAGAZZINO": articles searched, created, priced, duplicated and deleted,
// with the stock of every size and colour in every warehouse, edited in its grid. The rules
// belong to the logic (SchedaArticolo, Prezzi): the screen reads its fields into an Articolo,
// calls them and shows what they give back.
class ListNew : public QDialog {
    Q_OBJECT
    // A code handed over by the goods receipt for a new article: entering the search field
    // puts it in the code field, ready to be saved.
    Q_PROPERTY(QString CodicePassato READ codicePassato WRITE setCodicePassato)
public:
    explicit ListNew(QWidget* parent = nullptr);

    QString codicePassato() const { return codicePassato_; }
    void setCodicePassato(const QString& codice)
    {
        codicePassato_ = codice.trimmed();
        passatoUsato_ = false;
    }

    // What Enter in the search field does: the article found by barcode, variant barcode or
    // code is shown; otherwise the user is asked whether to insert it. True when found.
    bool cerca(const QString& testo);

    // The goods receipt of the shown code ("&Carico Articolo [F3]"); the article is read
    // again afterwards.
    void collegaCarico(std::function<void(const QString& codice)> azione) { carico_ = std::move(azione); }
    // "CARICA DA FILE EXCEL".
    void collegaImportazione(std::function<void()> azione) { importazione_ = std::move(azione); }
    // "ETICHETTE QL-560" for the shown code.
    void collegaEtichette(std::function<void(const QString& codice)> azione) { etichette_ = std::move(azione); }
    // Asked for a picture file with the dialog's title; empty when none was chosen.
    void impostaSceltaFile(std::function<QString(const QString& titolo)> scelta) { sceltaFile_ = std::move(scelta); }
    // Asked when a code matches several articles (the picker, unless replaced).
    void impostaSceltaArticolo(SceltaArticolo scelta) { sceltaArticolo_ = std::move(scelta); }

    // The controls by the caption the user reads (lists A..D: caption + " A" .. " D").
    QLineEdit* campo(const QString& etichetta) const { return campi_.value(etichetta); }
    QComboBox* lista(const QString& etichetta) const { return liste_.value(etichetta); }
    QPushButton* pulsante(const QString& didascalia) const;
    QCheckBox* matricola() const { return matricola_; }
    GrigliaGiacenze* griglia() const { return griglia_; }
    // The box that edits a cell of the grid, and the line that says how to leave it.
    QLineEdit* editorCella() const { return editor_; }
    QLabel* avvisoEdit() const { return avvisoEdit_; }
    // The grid total: "VERDE" when it matches the article's stock, "ROSSO" otherwise.
    QLineEdit* totaleGriglia() const { return totale_; }
    // The article as last read or saved.
    const Articolo& articolo() const { return articolo_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QLineEdit* nuovoCampo(const QString& etichetta, QLabel** creata = nullptr);
    QComboBox* nuovaLista(const QString& etichetta);
    QPushButton* nuovoPulsante(const QString& didascalia, std::function<void()> azione);
    QPushButton* piu(const QString& lista, std::function<void()> apri);
    QWidget* zonaArticolo();
    QWidget* zonaPrezzi();
    QWidget* zonaContatori();
    QWidget* zonaImmagini();
    QWidget* zonaPulsanti();
    void ordineDiTabulazione();
    void regoleDeiCampi();
    void caricaListe();
    void modoAbbigliamento();

    // Fields <-> article.
    Articolo leggi() const;
    PrezziArticolo leggiPrezzi() const;
    void mostra(const Articolo& a);
    void mostraPrezzi(const PrezziArticolo& p);
    void mostraContatori(const Articolo& a);
    void mostraImmagini();
    void svuota();
    bool articoloMostrato() const;

    void cercaDaCampo();
    void prezzo(const std::function<void(PrezziArticolo&)>& regola);
    // The rules of the price fields that act when the user leaves them changed.
    void regolaDiUscita(QLineEdit* campo);
    // False when the field refuses what it holds and keeps the focus.
    bool confermaListino(bool invio);
    void confermaLordoA();
    bool confermaCodice();
    void obbligatoria(QComboBox* lista);

    void salva();
    void nuovo();
    void duplica();
    void elimina();
    void ricaricoStandard();
    void ricalcolaPrezzi();
    void carico();
    void movimenti();
    void calcolaGiacenza();
    void rapido();
    void matricole();
    void stampa();
    void pulisci();
    void eliminaTaglie();
    void aggiorna();
    void qtaN();
    void confermaQtaN();
    void scegliImmagine(int n);
    void togliImmagine();
    void menu();

    // The stock grid.
    void caricaGriglia();
    void mostraTotale();
    void apriCella(int riga, int colonna);
    void copiaInCella(const QString& testo);
    bool scriviCella();
    void spostaCella(int riga, int colonna);
    void chiudiCella(bool scrivi);
    bool tastoCella(QKeyEvent* evento);

    // A piece of work on the archive: a database error ends it there and is told. False then.
    bool suArchivio(const QString& cosa, const std::function<void()>& lavoro);

    Articolo articolo_;
    QString codicePassato_;
    bool passatoUsato_ = false;
    std::function<void(const QString&)> carico_;
    std::function<void()> importazione_;
    std::function<void(const QString&)> etichette_;
    std::function<QString(const QString&)> sceltaFile_;
    SceltaArticolo sceltaArticolo_;

    QMap<QString, QLineEdit*> campi_;
    QMap<QString, QComboBox*> liste_;
    QMap<QString, QPushButton*> pulsanti_;
    QList<QWidget*> soloAbbigliamento_;
    QList<QWidget*> fuoriAbbigliamento_;
    QTabWidget* schede_ = nullptr;
    QLineEdit* ricerca_ = nullptr;
    QLineEdit* codice_ = nullptr;
    QCheckBox* matricola_ = nullptr;
    QLabel* resi_ = nullptr;
    QLabel* resoBanco_ = nullptr;
    QLabel* resoFornitore_ = nullptr;
    QList<QPushButton*> immagini_;
    QWidget* zonaQtaN_ = nullptr;

    GrigliaGiacenze* griglia_ = nullptr;
    QLineEdit* totale_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QLabel* avvisoEdit_ = nullptr;
    int rigaCella_ = -1;
    int colonnaCella_ = -1;
    int valoreCella_ = 0; // the cell's quantity when the box opened on it
    bool aperta_ = false;
};
