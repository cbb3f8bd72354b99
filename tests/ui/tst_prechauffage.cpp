#include "TestMain.h"
#include "ui/Prechauffage.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A window that tells how often it was made, painted and dropped.
struct Compteurs
{
    int faites = 0;
    int peintures = 0;
    int lachees = 0;
};

class FenetreComptee : public QWidget
{
public:
    explicit FenetreComptee(Compteurs& c) : m_c(c)
    {
        ++m_c.faites;
        auto* colonne = new QVBoxLayout(this);
        colonne->addWidget(new QLabel(QStringLiteral("Nouvelle réservation"), this));
        resize(200, 400);
    }
    ~FenetreComptee() override { ++m_c.lachees; }

protected:
    void paintEvent(QPaintEvent*) override { ++m_c.peintures; }

private:
    Compteurs& m_c;
};

Prechauffage::Fabrique fabrique(Compteurs& c)
{
    return [&c] { return std::make_unique<FenetreComptee>(c); };
}

// One turn of the event loop: the step planned is taken.
void unTour()
{
    QCoreApplication::processEvents();
}

} // namespace

class PrechauffageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachWindowMadeDrawnAndDroppedAStepATurn_data();
    void eachWindowMadeDrawnAndDroppedAStepATurn();
    void aWindowToFillIsFilledInATurnOfItsOwn();
    void waitsWhileADialogIsOpen();
    void startsAgainWhenAskedAndNeverShows();
};

void PrechauffageTest::eachWindowMadeDrawnAndDroppedAStepATurn_data()
{
    QTest::addColumn<int>("fenetres");
    QTest::addColumn<bool>("uneSansFenetre");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << false;
    QTest::newRow("two") << 2 << false;
    QTest::newRow("two, a maker giving none between") << 2 << true;
}

// Made in one turn, laid out in the next, drawn in bands, one per turn, then
// dropped: no turn does more than one of these.
void PrechauffageTest::eachWindowMadeDrawnAndDroppedAStepATurn()
{
    QFETCH(int, fenetres);
    QFETCH(bool, uneSansFenetre);
    std::vector<Compteurs> compteurs(static_cast<std::size_t>(fenetres));
    std::vector<Prechauffage::Fenetre> fabriques;
    for (int i = 0; i < fenetres; ++i) {
        fabriques.push_back(fabrique(compteurs[std::size_t(i)]));
        if (uneSansFenetre && i == 0)
            fabriques.push_back(Prechauffage::Fabrique([] { return std::unique_ptr<QWidget>(); }));
    }
    Prechauffage p(std::move(fabriques));
    bool fini = false;
    connect(&p, &Prechauffage::fini, this, [&] { fini = true; });
    p.demarrer(0);
    for (int i = 0; i < fenetres; ++i) {
        Compteurs& c = compteurs[std::size_t(i)];
        if (i > 0 && uneSansFenetre)
            unTour();
        unTour();
        QCOMPARE(c.faites, 1);
        QVERIFY(p.enCours());
        QVERIFY(!p.enCours()->isVisible());
        unTour();
        QCOMPARE(c.peintures, 0);
        for (int bande = 1; bande <= Prechauffage::kBandes; ++bande) {
            unTour();
            QCOMPARE(c.peintures, bande);
        }
        QCOMPARE(c.lachees, 0);
        unTour();
        QCOMPARE(c.lachees, 1);
        QVERIFY(!p.enCours());
    }
    QVERIFY(!fini);
    unTour();
    QVERIFY(fini);
    QVERIFY(p.termine());
    for (const Compteurs& c : compteurs)
        QCOMPARE(c.faites, 1);
}

// Made in one turn, filled in the next, then laid out and drawn as the
// others.
void PrechauffageTest::aWindowToFillIsFilledInATurnOfItsOwn()
{
    Compteurs c;
    int remplie = 0;
    Prechauffage p({{fabrique(c), [&](QWidget&) { ++remplie; }}});
    p.demarrer(0);
    unTour();
    QCOMPARE(c.faites, 1);
    QCOMPARE(remplie, 0);
    unTour();
    QCOMPARE(remplie, 1);
    unTour();
    QCOMPARE(c.peintures, 0);
    for (int bande = 1; bande <= Prechauffage::kBandes; ++bande) {
        unTour();
        QCOMPARE(c.peintures, bande);
    }
    unTour();
    QCOMPARE(c.lachees, 1);
    QTRY_VERIFY(p.termine());
    QCOMPARE(remplie, 1);
}

// The owner's dialog comes first: nothing is made while it is open, and the
// window being drawn when it opened is dropped, then made again.
void PrechauffageTest::waitsWhileADialogIsOpen()
{
    Compteurs c;
    Prechauffage p({fabrique(c)});
    p.demarrer(0);
    unTour();
    unTour();
    QCOMPARE(c.faites, 1);

    QDialog dialogue;
    dialogue.setModal(true);
    dialogue.show();
    QVERIFY(QApplication::activeModalWidget());
    unTour();
    QCOMPARE(c.lachees, 1);
    QTest::qWait(Prechauffage::kAttenteOccupeMs * 2 + 100);
    QCOMPARE(c.faites, 1);
    QCOMPARE(c.peintures, 0);

    dialogue.hide();
    QTRY_VERIFY(p.termine());
    QCOMPARE(c.faites, 2);
    QCOMPARE(c.peintures, Prechauffage::kBandes);
    QCOMPARE(c.lachees, 2);
}

// What the window shows no longer holds: it is dropped at once and made
// again a moment later; asked between windows or once done, nothing happens.
void PrechauffageTest::startsAgainWhenAskedAndNeverShows()
{
    Compteurs c;
    Prechauffage p({fabrique(c)});
    p.recommencer();
    p.demarrer(0);
    unTour();
    unTour();
    unTour();
    QCOMPARE(c.peintures, 1);
    p.recommencer();
    QCOMPARE(c.lachees, 1);
    QVERIFY(!p.enCours());
    unTour();
    QCOMPARE(c.faites, 1);
    QTRY_VERIFY(p.termine());
    QCOMPARE(c.faites, 2);
    QCOMPARE(c.lachees, 2);
    p.recommencer();
    QTest::qWait(Prechauffage::kAttenteOccupeMs + 100);
    QCOMPARE(c.faites, 2);
}

TAVRONIK_TEST_MAIN_GUI(PrechauffageTest)
#include "tst_prechauffage.moc"
