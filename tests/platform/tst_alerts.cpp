/*
 * Drives alerts both as data and as real boxes. The role tables go straight to the two index
 * functions of the alerts namespace, then the same kind of request goes through QtAlertPresenter,
 * whose showAlert() returns once the box is closed. Since that call holds up the test, whatever
 * presses a key or inspects the box is put on a timer beforehand and finds the box as the active
 * modal widget. What such a timer reads is copied into locals and compared after showAlert() has
 * returned.
 */
#include "TestMain.h"

#include "platform/Alerts.h"
#include "platform/widgets/QtAlertPresenter.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using Role = AlertRequest::Role;

namespace {

// The buttons follow the order of the roles, so an index returned for the alert is also an index
// into the list: for {Cancel, Destructive}, 1 is the destructive one, "Bouton 1".
AlertRequest alerte(const QList<Role>& roles)
{
    AlertRequest a;
    a.title = QStringLiteral("Supprimer cette réservation ?");
    a.text = QStringLiteral("Cette action est irréversible.");
    for (int i = 0; i < roles.size(); ++i)
        a.buttons.append({QStringLiteral("Bouton %1").arg(i), roles[i]});
    return a;
}

// Presses the key in the alert once it is shown, where the focus is (a
// focused button takes Return before the dialog's default one).
void appuyerDansLAlerte(Qt::Key touche)
{
    // Must be called before showAlert(), which does not return until the box is closed. As long as
    // no message box is the active modal widget, the function arms itself again, 20 ms at a time.
    QTimer::singleShot(20, [touche] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite) {
            appuyerDansLAlerte(touche);
            return;
        }
        // With no focused child the key goes to the box itself, whose own handling of Return and
        // Escape then decides.
        QWidget* cible = boite->focusWidget() ? boite->focusWidget() : boite;
        QTest::keyClick(cible, touche);
        // Should the key have chosen nothing, the alert is closed without a
        // choice so that the test goes on.
        QTimer::singleShot(50, boite, [boite] { boite->done(0); });
    });
}

} // namespace

// Which button of an alert Return and Escape choose.
class AlertsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultAndEscapeButtons_data();
    void defaultAndEscapeButtons();
    void qtAlertReturnTakesTheDefaultButton_data();
    void qtAlertReturnTakesTheDefaultButton();
    void qtAlertIsWideAndTakesTheThemeIcon();
    void qtAlertShowsTextsAsTyped_data();
    void qtAlertShowsTextsAsTyped();
};

// The expected values are positions in the role list; -1 means that the key has no button.
void AlertsTest::defaultAndEscapeButtons_data()
{
    QTest::addColumn<QList<Role>>("roles");
    QTest::addColumn<int>("parDefaut");
    QTest::addColumn<int>("echap");
    QTest::newRow("no button") << QList<Role>{} << -1 << -1;
    QTest::newRow("OK") << QList<Role>{Role::Default} << 0 << -1;
    QTest::newRow("cancel then delete") << QList<Role>{Role::Cancel, Role::Destructive} << 0 << 0;
    // Without a Default, Return goes to the Cancel button, here at 1, rather than to the
    // destructive one at 0.
    QTest::newRow("delete then cancel") << QList<Role>{Role::Destructive, Role::Cancel} << 1 << 1;
    QTest::newRow("a default wins over cancel")
        << QList<Role>{Role::Cancel, Role::Destructive, Role::Default} << 2 << 0;
    QTest::newRow("first default") << QList<Role>{Role::Normal, Role::Default, Role::Default} << 1 << -1;
    QTest::newRow("first cancel") << QList<Role>{Role::Destructive, Role::Cancel, Role::Cancel} << 1 << 1;
    // Cancel is taken ahead of a Normal button even when it comes later: Return gives 1, not 0.
    QTest::newRow("cancel before a normal one") << QList<Role>{Role::Normal, Role::Cancel} << 1 << 1;
    // With neither Default nor Cancel, Return falls to the first Normal button, at 1, past the
    // destructive one at 0. Escape has nothing without a Cancel.
    QTest::newRow("normal ones only") << QList<Role>{Role::Destructive, Role::Normal, Role::Normal} << 1 << -1;
    // A destructive button is not given to Return even when it is alone.
    QTest::newRow("destructive only") << QList<Role>{Role::Destructive} << -1 << -1;
}

void AlertsTest::defaultAndEscapeButtons()
{
    QFETCH(QList<Role>, roles);
    QFETCH(int, parDefaut);
    QFETCH(int, echap);
    QCOMPARE(alerts::indexBoutonParDefaut(alerte(roles)), parDefaut);
    QCOMPARE(alerts::indexBoutonEchap(alerte(roles)), echap);
}

void AlertsTest::qtAlertReturnTakesTheDefaultButton_data()
{
    QTest::addColumn<QList<Role>>("roles");
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("choisi");
    QTest::newRow("Return, delete then cancel")
        << QList<Role>{Role::Destructive, Role::Cancel} << int(Qt::Key_Return) << 1;
    QTest::newRow("Return, cancel then delete")
        << QList<Role>{Role::Cancel, Role::Destructive} << int(Qt::Key_Return) << 0;
    QTest::newRow("Return, a default") << QList<Role>{Role::Cancel, Role::Default} << int(Qt::Key_Return) << 1;
    QTest::newRow("Escape, delete then cancel")
        << QList<Role>{Role::Destructive, Role::Cancel} << int(Qt::Key_Escape) << 1;
    // Return must confirm no deletion: the box is closed by the helper's second timer and
    // showAlert() reports -1.
    QTest::newRow("Return, destructive ones only")
        << QList<Role>{Role::Destructive, Role::Destructive} << int(Qt::Key_Return) << -1;
}

void AlertsTest::qtAlertReturnTakesTheDefaultButton()
{
    QFETCH(QList<Role>, roles);
    QFETCH(int, touche);
    QFETCH(int, choisi);
    QtAlertPresenter presentateur;
    // Armed first, as the next line blocks until a choice is made or the box is closed.
    appuyerDansLAlerte(Qt::Key(touche));
    QCOMPARE(presentateur.showAlert(alerte(roles)), choisi);
}

void AlertsTest::qtAlertIsWideAndTakesTheThemeIcon()
{
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // The theme may not be installed on the machine, so the icon expected at the end depends on
    // what is found here.
    const bool themeIcon = QIcon::hasThemeIcon(QStringLiteral("dialog-warning")) ||
                           QIcon::hasThemeIcon(QStringLiteral("dialog-warning-symbolic"));
    int largeur = 0;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    bool pixmap = false;
    // Capturing by reference is sound because showAlert() runs within this function, so the locals
    // outlive the box. They are filled before done(0), while the box still exists.
    QTimer::singleShot(20, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(boite);
        largeur = boite->width();
        icone = boite->icon();
        pixmap = !boite->iconPixmap().isNull();
        boite->done(0);
    });
    QtAlertPresenter presentateur;
    AlertRequest a = alerte({Role::Default});
    a.text =
        QStringLiteral("Première phrase d'un message d'alerte. Seconde phrase, un peu plus longue que la première.");
    presentateur.showAlert(a);
    QVERIFY2(largeur >= 420, qPrintable(QString::number(largeur)));
    QVERIFY(pixmap);
    // The theme's symbol replaces Qt's own bitmap (the icon then reads NoIcon).
    QCOMPARE(icone, themeIcon ? QMessageBox::NoIcon : QMessageBox::Warning);
}

void AlertsTest::qtAlertShowsTextsAsTyped_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("texte");
    QTest::newRow("invoice number in bold") << QStringLiteral("Supprimer cette facture ?")
                                            << QStringLiteral("La facture N° <b>2026-004</b> sera définitivement "
                                                              "supprimée.");
    QTest::newRow("a link in a name") << QStringLiteral("Supprimer cet hébergement ?")
                                      << QStringLiteral("« <a href=\"https://example.com\">Gîte</a> » sera "
                                                        "supprimé définitivement.");
    QTest::newRow("markup in the title") << QStringLiteral("<i>Gîte</i> & <u>Lac</u>")
                                         << QStringLiteral("Texte simple.");
}

void AlertsTest::qtAlertShowsTextsAsTyped()
{
    QFETCH(QString, titre);
    QFETCH(QString, texte);
    QStringList vus;
    QList<Qt::TextFormat> formats;
    QTimer::singleShot(20, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(boite);
        for (const QLabel* l : boite->findChildren<QLabel*>()) {
            // A label that shows a picture, such as the icon, has no text and would say nothing
            // about formats.
            if (l->text().isEmpty())
                continue;
            vus.append(l->text());
            formats.append(l->textFormat());
        }
        boite->done(0);
    });
    QtAlertPresenter presentateur;
    AlertRequest a = alerte({Role::Default});
    a.title = titre;
    a.text = texte;
    presentateur.showAlert(a);
    // Names and numbers typed by the owner are never read as markup.
    QVERIFY(vus.contains(titre));
    QVERIFY(vus.contains(texte));
    // text() gives back the string as it was set, tags included, whatever the display does with
    // it. The format is therefore what proves that nothing is rendered: QLabel's default,
    // AutoText, would show "<b>2026-004</b>" in bold.
    for (const Qt::TextFormat format : formats)
        QCOMPARE(format, Qt::PlainText);
}

TAVRONIK_TEST_MAIN_GUI(AlertsTest)
#include "tst_alerts.moc"
