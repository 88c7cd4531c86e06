// Awaited dialogs and bottom sheets: the caller always resumes, with the value or with nothing,
// however the dialog or sheet goes away.

#include "core/bottom_sheet.h"
#include "core/dialogs.h"
#include "core/navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// Records whether the awaiting coroutine resumed and what it received. It is shared so the test
// can still read it after the coroutine frame is gone.
template <class T> struct Outcome {
    bool done = false;
    std::optional<T> value;
};

// The test calls this without awaiting it: it runs up to its co_await and resumes later from the
// event loop when the dialog finishes.
QCoro::Task<> askInt(ValueDialog *dialog, std::shared_ptr<Outcome<int>> outcome)
{
    outcome->value = co_await Dialogs::ask<int>(dialog);
    outcome->done = true;
}

QCoro::Task<> openDialog(QDialog *dialog, std::shared_ptr<Outcome<int>> outcome)
{
    outcome->value = co_await Dialogs::open(dialog);
    outcome->done = true;
}

QCoro::Task<> openSheet(
    BottomSheet *sheet, QWidget *window, std::shared_ptr<Outcome<QString>> outcome)
{
    outcome->value = co_await sheet->open<QString>(window);
    outcome->done = true;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogOutcomes_data();
    void dialogOutcomes();
    void dialogResultCode();
    void sheetOutcomes_data();
    void sheetOutcomes();
    void sheetHeights();
    void sheetFollowsItsContent();
};

void TestDialogs::dialogOutcomes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<std::optional<int>>("expected");
    QTest::newRow("accepted with a value") << u"value"_s << std::optional<int>(7);
    QTest::newRow("rejected") << u"reject"_s << std::optional<int>();
    // Accepting with a QString while an int is awaited must resume the caller with nothing.
    QTest::newRow("value of another type") << u"wrong type"_s << std::optional<int>();
    // Deleting the parent also destroys the dialog, and the caller must still resume, with
    // nothing.
    QTest::newRow("parent screen closed") << u"parent gone"_s << std::optional<int>();
}

void TestDialogs::dialogOutcomes()
{
    QFETCH(QString, how);
    QFETCH(std::optional<int>, expected);
    auto parent = std::make_unique<QWidget>();
    parent->show();
    QPointer<ValueDialog> dialog = new ValueDialog(parent.get());
    auto outcome = std::make_shared<Outcome<int>>();
    // Right after the start, the dialog should be shown and the outcome still pending, which
    // proves the await did not block.
    askInt(dialog, outcome);
    QVERIFY(dialog->isVisible());
    QVERIFY(!outcome->done);

    if (how == u"value")
        dialog->acceptWith(7);
    else if (how == u"reject")
        dialog->reject();
    else if (how == u"wrong type")
        dialog->acceptWith(u"7"_s);
    else
        parent.reset();

    // QTRY_VERIFY runs the event loop until its timeout, which is needed because the coroutine
    // resumes later, not inside the call that ends the dialog.
    QTRY_VERIFY(outcome->done);
    QCOMPARE(outcome->value, expected);
    QTRY_VERIFY(dialog.isNull()); // deleted once finished
}

void TestDialogs::dialogResultCode()
{
    QWidget parent;
    auto *dialog = new QDialog(&parent);
    auto outcome = std::make_shared<Outcome<int>>();
    openDialog(dialog, outcome);
    QVERIFY(dialog->isModal());
    dialog->accept();
    QTRY_VERIFY(outcome->done);
    // Dialogs::open resumes with the dialog's result code, here QDialog::Accepted.
    QCOMPARE(outcome->value, std::optional<int>(QDialog::Accepted));
}

void TestDialogs::sheetOutcomes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::newRow("finished with a value") << u"finish"_s << std::optional<QString>(u"ok"_s);
    QTest::newRow("backdrop tapped") << u"backdrop"_s << std::optional<QString>();
    QTest::newRow("escape") << u"escape"_s << std::optional<QString>();
    QTest::newRow("dragged down") << u"drag"_s << std::optional<QString>();
    QTest::newRow("window closed") << u"window gone"_s << std::optional<QString>();
}

void TestDialogs::sheetOutcomes()
{
    QFETCH(QString, how);
    QFETCH(std::optional<QString>, expected);
    // A window showing two screens, as when a screen opens its edit sheet.
    auto window = std::make_unique<QWidget>();
    window->resize(500, 800);
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    Navigator navigator;
    layout->addWidget(navigator.widget());
    // Two screens let the test check afterwards that closing the sheet did not pop one.
    navigator.push(new Screen);
    navigator.push(new Screen);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    QPointer<BottomSheet> sheet = new BottomSheet(BottomSheet::Sizing::Draggable);
    auto *field = new QLineEdit;
    sheet->contentLayout()->addWidget(new QLabel(u"Ajuster la quantité"_s));
    sheet->contentLayout()->addWidget(field);
    auto outcome = std::make_shared<Outcome<QString>>();
    openSheet(sheet, window.get(), outcome);
    QVERIFY(sheet->isOpen());
    // Opening puts the sheet inside the given window, so its top-level window is that window.
    QCOMPARE(sheet->window(), window.get());
    // The bottom edges meet only once the opening has settled, hence the retrying compare.
    QTRY_COMPARE(sheet->geometry().bottom(), window->rect().bottom());

    if (how == u"finish") {
        sheet->finish(u"ok"_s);
    } else if (how == u"backdrop") {
        // The click lands on the sheet's parent at y 20 of the 800-pixel window, above the sheet's
        // area.
        QTest::mouseClick(sheet->parentWidget(), Qt::LeftButton, {}, QPoint(250, 20));
    } else if (how == u"escape") {
        // Typing in the sheet's field: Escape closes the sheet, not the screen below.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
    } else if (how == u"drag") {
        // The drag starts 5 pixels below the sheet's top edge, moves 300 pixels down and is
        // released there.
        const QPoint handle(250, 5);
        QTest::mousePress(sheet, Qt::LeftButton, {}, handle);
        // The move is built by hand so that it carries the held left button.
        QMouseEvent move(QEvent::MouseMove, QPointF(handle + QPoint(0, 300)),
            sheet->mapToGlobal(QPointF(handle + QPoint(0, 300))), Qt::LeftButton, Qt::LeftButton,
            {});
        QApplication::sendEvent(sheet, &move);
        QTest::mouseRelease(sheet, Qt::LeftButton, {}, handle + QPoint(0, 300));
    } else {
        window.reset();
    }

    QTRY_VERIFY(outcome->done);
    QCOMPARE(outcome->value, expected);
    QTRY_VERIFY(sheet.isNull());
    // Only when the window survives: a depth of 2 shows that the sheet's close did not pop a
    // screen.
    if (window)
        QCOMPARE(navigator.depth(), 2);
}

void TestDialogs::sheetHeights()
{
    QWidget window;
    window.resize(500, 1000);
    window.show();
    auto *sheet = new BottomSheet(BottomSheet::Sizing::Draggable);
    auto outcome = std::make_shared<Outcome<QString>>();
    openSheet(sheet, &window, outcome);
    QCOMPARE(sheet->heightFraction(), BottomSheet::minimumFraction);
    // A top at 500 in a 1000-pixel window means the sheet opens at half the window's height.
    QTRY_COMPARE(sheet->geometry().top(), 500);

    // Dragging up stops at four fifths of the window.
    QTest::mousePress(sheet, Qt::LeftButton, {}, QPoint(250, 5));
    // y -600 is far above the window, so the height is clamped at maximumFraction: 800 of 1000
    // pixels.
    QMouseEvent move(QEvent::MouseMove, QPointF(250, -600), sheet->mapToGlobal(QPointF(250, -600)),
        Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(sheet, &move);
    QCOMPARE(sheet->heightFraction(), BottomSheet::maximumFraction);
    QCOMPARE(sheet->height(), 800);
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, QPoint(250, -600));
    QVERIFY(sheet->isOpen());

    // A fraction below the minimum is clamped up to minimumFraction.
    sheet->setHeightFraction(0.1);
    QCOMPARE(sheet->heightFraction(), BottomSheet::minimumFraction);
    window.resize(500, 600); // follows the window
    // Half of the new 600-pixel height gives 300.
    QTRY_COMPARE(sheet->height(), 300);
    sheet->dismiss();
    QTRY_VERIFY(outcome->done);
}

void TestDialogs::sheetFollowsItsContent()
{
    QWidget window;
    window.resize(500, 1000);
    window.show();
    auto *sheet = new BottomSheet(BottomSheet::Sizing::FitContent);
    sheet->contentLayout()->addWidget(new QLineEdit);
    auto *error = new QLabel(u"Entrez le montant"_s);
    // The hidden label's 40-pixel minimum height is the amount by which the panel must grow once
    // it is shown.
    error->setMinimumHeight(40);
    error->hide();
    sheet->contentLayout()->addWidget(error);
    auto outcome = std::make_shared<Outcome<QString>>();
    openSheet(sheet, &window, outcome);
    QTRY_COMPARE(sheet->geometry().bottom(), window.rect().bottom());
    const int before = sheet->height();

    // A text shown under a field after opening: the panel grows upwards, still on the bottom edge.
    error->show();
    QTRY_VERIFY(sheet->height() >= before + 40);
    QCOMPARE(sheet->geometry().bottom(), window.rect().bottom());
    // The shown label has to end inside the sheet, not be cut off below it.
    QVERIFY(error->geometry().bottom() < sheet->height());
    error->hide();
    // Hiding the label again brings the sheet back to its first height.
    QTRY_COMPARE(sheet->height(), before);
    sheet->dismiss();
    QTRY_VERIFY(outcome->done);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
