// Input goes on in the order the player gave it: while the screen reader takes its
// time over a key, a click given after the key waits behind it. The reader here is
// the test's, answering only when told to; the key and the click come through the
// window, as the window system sends them.

#include "support/boardmaker.h"
#include "support/mainwindowkeys.h"
#include "support/namedchild.h"
#include "support/scriptedrandom.h"

#include "gameflow/controller.h"
#include "ui/keyboardaccess.h"
#include "ui/looks.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace tarvik;
using namespace Qt::StringLiterals;

namespace {

// A reader that answers each key only when the test says so.
class SlowReader : public ui::KeyListener {
public:
    explicit SlowReader(std::vector<std::function<void(bool)>> &answers) : answers_(answers) {}
    bool listening() const override { return true; }
    void ask(const QKeyEvent &, std::function<void(bool kept)> answer) override
    {
        answers_.push_back(std::move(answer));
    }

private:
    std::vector<std::function<void(bool)>> &answers_;
};

}  // namespace

class InputOrderTest : public QObject {
    Q_OBJECT

    std::vector<std::function<void(bool)>> answers_;
    std::unique_ptr<testing::ScriptedRandom> random_;
    std::unique_ptr<ui::MainWindow> window_;
    board::Board *board_ = nullptr;  // the window's

    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return testing::namedChild<T>(window_.get(), name);
    }
    QString entry() const { return child<QLabel>(testing::controlName(board::ControlId::EntryDisplay))->text(); }
    // A click as the window system gives it: to the window, at the key's place.
    void clickThroughWindow(const char *name)
    {
        QWidget *key = child(name);
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, key->mapTo(window_.get(), key->rect().center()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        ui::setUpApplicationLooks();
        static_cast<ui::Application *>(qApp)->setKeyListener(std::make_unique<SlowReader>(answers_));
    }
    void init()
    {
        answers_.clear();
        random_ = std::make_unique<testing::ScriptedRandom>();
        window_ = std::make_unique<ui::MainWindow>(testing::boardMaker(*random_, board_));
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        child<QAction>("newgame")->trigger();
        QCOMPARE(board_->controller().phase(), gameflow::Phase::FirstNumber);
    }
    void cleanup() { window_.reset(); }

    void aClickWaitsBehindAKeyTheReaderHolds_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("entry");
        QTest::newRow("the reader passes the key on: the key, then the click") << false << u"57"_s;
        QTest::newRow("the reader keeps the key: the click alone") << true << u"7"_s;
    }
    void aClickWaitsBehindAKeyTheReaderHolds()
    {
        QFETCH(bool, kept);
        QFETCH(QString, entry);
        QTest::keyClick(window_->windowHandle(), Qt::Key_5, Qt::KeypadModifier);
        clickThroughWindow(testing::kDigitKeyNames[7]);
        QCoreApplication::processEvents();
        QCOMPARE(this->entry(), QString());  // the click has not overtaken the key
        QCOMPARE(answers_.size(), 2u);       // the key's press and release
        for (auto &answer : answers_)
            answer(kept);
        QTRY_COMPARE(this->entry(), entry);
    }
};

int main(int argc, char *argv[])
{
    ui::Application app(argc, argv);
    InputOrderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "inputorder_test.moc"
