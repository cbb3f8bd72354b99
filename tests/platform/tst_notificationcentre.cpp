// The notification centre: requests shown at once, dated requests kept in the
// user's own data folder and shown when the wall clock reaches them, also
// across a restart of the application.
#include "ConsoleCapture.h"
#include "RecordingNotifications.h"
#include "TestMain.h"

#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Moments in one fixed month, in local time, so that rows differ only by day and time.
QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute));
}

// Title and body are derived from the identifier, so a mix-up between requests shows in a
// comparison. The "&" and "<b>" must reach the poster unchanged. Without a trigger the QDateTime
// is invalid, which marks a request to be shown at once.
NotificationRequest request(const QString& id, const QDateTime& trigger = {})
{
    return NotificationRequest{id, QStringLiteral("Titre ") + id, QStringLiteral("Corps & <b>") + id, true, trigger};
}
} // namespace

// Tests that add requests follow one pattern: pin the clock with setNowForTesting, act on the
// centre, then look at what the poster recorded and what is still pending. Moving the pinned clock
// shows nothing by itself; a request comes out when it is added, at checkDue, when the timer fires
// or at a restart.
class NotificationCentreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void pendingFileIsInTheUsersOwnDataFolder();
    void immediateRequestIsPostedAndNotKept();
    void datedRequestWaitsForItsMinuteAndReplacesItsNamesake();
    void removeTakesOnlyTheNamedRequests();
    void restartKeepsTheListAndCatchesUpTheSameDay_data();
    void restartKeepsTheListAndCatchesUpTheSameDay();
    void timerShowsTheRequestOnTheRealClock();
    void clockSetForwardIsSeenAtTheNextCheck();
    void unreadableListIsSetAsideNotOverwritten_data();
    void unreadableListIsSetAsideNotOverwritten();
};

// Qt Test calls this after each test function and each data row, failed ones included, so a pinned
// time does not leak into the next.
void NotificationCentreTest::cleanup()
{
    appclock::setNowForTesting({});
}

void NotificationCentreTest::pendingFileIsInTheUsersOwnDataFolder()
{
    const QString dataHome = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    // Without this check an unset variable would only show up as a puzzling path mismatch below.
    QVERIFY(!dataHome.isEmpty());
    QCOMPARE(NotificationCentre::defaultPendingFile(),
             dataHome + QStringLiteral("/Tavronik/notifications-en-attente.json"));
}

// An undated request goes to the poster during addRequest itself, with no event loop in between,
// and never enters the pending list.
void NotificationCentreTest::immediateRequestIsPostedAndNotKept()
{
    appclock::setNowForTesting(at(10, 9));
    RecordingNotificationCentre centre;
    centre->addRequest(request(QStringLiteral("now")));
    QCOMPARE(centre.poster.posted.size(), 1);
    QCOMPARE(centre.poster.posted.first(), request(QStringLiteral("now")));
    QVERIFY(centre->pendingRequests().isEmpty());

    bool answered = false;
    centre->requestAuthorization([&](bool granted) { answered = granted; });
    // Checked straight after the call: the answer has to arrive before requestAuthorization
    // returns, and it has to be a yes.
    QVERIFY(answered);
    // The callback may be left out; the request still reaches the poster, hence the count of 2.
    centre->requestAuthorization();
    QCOMPARE(centre.poster.authorizationRequests, 2);
}

// Walks one request across its minute: 17:59:59 is too early, 18:00:00 is due.
void NotificationCentreTest::datedRequestWaitsForItsMinuteAndReplacesItsNamesake()
{
    appclock::setNowForTesting(at(10, 17, 59));
    RecordingNotificationCentre centre;
    // Seconds are dropped: the request belongs to 18:00.
    centre->addRequest(request(QStringLiteral("a"), at(10, 18).addSecs(42)));
    centre->addRequest(request(QStringLiteral("b"), at(11, 18)));
    NotificationRequest again = request(QStringLiteral("a"), at(10, 18));
    again.body = QStringLiteral("nouveau texte");
    centre->addRequest(again);
    // The second "a" takes the place of the first but goes to the end of the list, so "b" now
    // comes first.
    QCOMPARE(identifiers(centre->pendingRequests()), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    QCOMPARE(centre->pendingRequests().last().trigger, at(10, 18));

    appclock::setNowForTesting(at(10, 17, 59).addSecs(59));
    centre->checkDue();
    QVERIFY(centre.poster.posted.isEmpty());

    appclock::setNowForTesting(at(10, 18));
    centre->checkDue();
    QCOMPARE(centre.poster.posted.size(), 1);
    // Only the replacement is shown; the earlier text under the same identifier is gone.
    QCOMPARE(centre.poster.posted.first().body, QStringLiteral("nouveau texte"));
    QCOMPARE(identifiers(centre->pendingRequests()), QStringList{QStringLiteral("b")});

    // A request added when its moment has come today is shown at once.
    centre->addRequest(request(QStringLiteral("late"), at(10, 17)));
    QCOMPARE(centre.poster.posted.size(), 2);
    QCOMPARE(identifiers(centre->pendingRequests()), QStringList{QStringLiteral("b")});
}

void NotificationCentreTest::removeTakesOnlyTheNamedRequests()
{
    appclock::setNowForTesting(at(10, 9));
    RecordingNotificationCentre centre;
    for (const char* id : {"x", "y", "z"})
        centre->addRequest(request(QString::fromLatin1(id), at(12, 18)));
    centre->removePendingRequests({QStringLiteral("y"), QStringLiteral("inconnu")});
    // An empty list removes nothing; it must not be read as "remove everything". The unknown name
    // above is ignored in the same way.
    centre->removePendingRequests({});
    QCOMPARE(identifiers(centre->pendingRequests()), (QStringList{QStringLiteral("x"), QStringLiteral("z")}));
}

void NotificationCentreTest::restartKeepsTheListAndCatchesUpTheSameDay_data()
{
    QTest::addColumn<QDateTime>("restartAt");
    QTest::addColumn<QStringList>("posted");
    QTest::addColumn<QStringList>("pending");
    // Requests due on the 10th at 18:00 and 23:59, on the 11th at 18:00.
    QTest::newRow("before any moment") << at(10, 12) << QStringList{} << QStringList{"d10", "d10late", "d11"};
    QTest::newRow("after one, same day") << at(10, 19) << QStringList{"d10"} << QStringList{"d10late", "d11"};
    // The calendar day decides, not the delay: at 00:30 the request of 23:59 is only 31 minutes
    // late and is dropped all the same.
    QTest::newRow("next day: the missed ones are dropped") << at(11, 0, 30) << QStringList{} << QStringList{"d11"};
    // Both requests of the 10th are dropped, and the one of the 11th is five minutes late on its
    // own day, so it is shown.
    QTest::newRow("next day after its own moment") << at(11, 18, 5) << QStringList{"d11"} << QStringList{};
}

// Saves three requests, moves the clock, and restarts twice. The poster's record carries over the
// restarts, so a request shown a second time would make it longer.
void NotificationCentreTest::restartKeepsTheListAndCatchesUpTheSameDay()
{
    QFETCH(QDateTime, restartAt);
    QFETCH(QStringList, posted);
    QFETCH(QStringList, pending);

    appclock::setNowForTesting(at(10, 9));
    RecordingNotificationCentre centre;
    centre->addRequest(request(QStringLiteral("d10"), at(10, 18)));
    centre->addRequest(request(QStringLiteral("d10late"), at(10, 23, 59)));
    centre->addRequest(request(QStringLiteral("d11"), at(11, 18)));
    // Written by the end of the event-loop turn, atomically.
    QTRY_VERIFY(QFileInfo::exists(centre.file()));
    QFile file(centre.file());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(root.value(QStringLiteral("pending")).toArray().size(), 3);

    // The clock moves first, because the restart itself decides what to show, keep or drop.
    appclock::setNowForTesting(restartAt);
    centre.restart();
    QCOMPARE(identifiers(centre.poster.posted), posted);
    QCOMPARE(identifiers(centre->pendingRequests()), pending);
    // The expected trigger is borrowed from the posted request, so this compares the other fields
    // and leaves the moment out.
    if (!posted.isEmpty())
        QCOMPARE(centre.poster.posted.first(), request(posted.first(), centre.poster.posted.first().trigger));

    // What was shown or dropped does not come back at the start after.
    centre.restart();
    QCOMPARE(identifiers(centre.poster.posted), posted);
    QCOMPARE(identifiers(centre->pendingRequests()), pending);
}

// Looks first at how long the timer intends to wait, then lets it fire without any call to
// checkDue.
void NotificationCentreTest::timerShowsTheRequestOnTheRealClock()
{
    appclock::setNowForTesting(at(10, 9));
    RecordingNotificationCentre centre;
    // Hours away: the timer still wakes at the periodic check, so that a
    // suspend or a clock change is noticed.
    centre->addRequest(request(QStringLiteral("soir"), at(10, 18)));
    QVERIFY(centre->nextCheckMs() > 0 && centre->nextCheckMs() <= NotificationCentre::kLongestWaitMs);

    // One second away: the timer alone shows it when the clock gets there.
    appclock::setNowForTesting(at(10, 17, 59).addSecs(59));
    // Makes the centre measure the wait again from the new time; at 17:59:59 one second is left.
    centre->checkDue();
    QVERIFY(centre->nextCheckMs() <= 1000);
    appclock::setNowForTesting(at(10, 18));
    QVERIFY(centre.poster.posted.isEmpty());
    // The timer runs in real time, about a second here, and three seconds leave room for a slow
    // machine.
    QTRY_COMPARE_WITH_TIMEOUT(centre.poster.posted.size(), 1, 3000);
    QVERIFY(centre->pendingRequests().isEmpty());
    // -1 means that no check is planned, as the list is empty.
    QCOMPARE(centre->nextCheckMs(), -1);
}

// The request is half an hour late when the check sees it, but still on its own day, so it is
// shown and not dropped.
void NotificationCentreTest::clockSetForwardIsSeenAtTheNextCheck()
{
    appclock::setNowForTesting(at(10, 9));
    RecordingNotificationCentre centre;
    centre->addRequest(request(QStringLiteral("d10"), at(10, 18)));
    // The clock jumps (a suspend, a clock set forward): nothing fires on its
    // own before the next check, which shows it.
    appclock::setNowForTesting(at(10, 18, 30));
    QVERIFY(centre.poster.posted.isEmpty());
    centre->checkDue();
    QCOMPARE(identifiers(centre.poster.posted), QStringList{QStringLiteral("d10")});
}

// Each content fails at a different depth: the syntax, the type of "pending", the version number,
// then the fields of a single request.
void NotificationCentreTest::unreadableListIsSetAsideNotOverwritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not JSON") << QByteArray("{ pas du JSON");
    QTest::newRow("pending not an array")
        << QByteArray(R"({"version": 1, "pending": {"soir": {"trigger": "2026-06-11T18:00"}}})");
    // The request itself would be readable; the version alone must be enough to leave the file
    // untouched.
    QTest::newRow("newer layout")
        << QByteArray(R"({"version": 2, "pending": [{"identifier": "a", "trigger": "2026-06-11T18:00"}]})");
    QTest::newRow("request of another shape")
        << QByteArray(R"({"version": 1, "pending": [{"identifier": "a", "when": 1781193600}]})");
}

// Puts a file the centre cannot use in its place, restarts, and checks that the content is moved
// to another name while the centre carries on with an empty list.
void NotificationCentreTest::unreadableListIsSetAsideNotOverwritten()
{
    QFETCH(QByteArray, content);
    appclock::setNowForTesting(at(10, 9));
    RecordingNotificationCentre centre;
    const QString path = centre.file();
    // The running centre goes first, so that it cannot write its own list over the content
    // prepared below. The path is taken before that.
    centre.centre.reset();
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Started before the restart, as the message is printed while the file is being loaded.
    ConsoleCapture capture;
    centre.restart();
    QVERIFY(centre->pendingRequests().isEmpty());
    const QDir folder(QFileInfo(path).absolutePath());
    const QStringList aside = folder.entryList({QStringLiteral("*.illisible-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY(capture.output.join(QLatin1Char('\n')).contains(QStringLiteral("mises de côté")));
    centre->addRequest(request(QStringLiteral("neuf"), at(11, 18)));
    // Follows the new request at once, without waiting for the file as the restart test does, and
    // the request must still be found. It also shows that the usual path is usable again.
    centre.restart();
    QCOMPARE(identifiers(centre->pendingRequests()), QStringList{QStringLiteral("neuf")});
    // What the file held is still there, as it was.
    QFile kept(folder.filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Byte for byte, after a new list has been saved under the usual name.
    QCOMPARE(kept.readAll(), content);
}

TAVRONIK_TEST_MAIN_GUILESS(NotificationCentreTest)
#include "tst_notificationcentre.moc"
