// Paste on a real X server (the test command starts Xvfb): the clipboard
// there belongs to another program, which the offscreen platform cannot
// play. A client of the test's own takes the clipboard and never answers.
//
// Runs only on the X server the test command started (TestXServer.h). The
// only wait is Qt's own clipboard timeout, inside the paste; nothing is timed
// here.
#include "app/ApplicationWindows.h"
#include "MainWindowTest.h"
#include "TestXServer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using namespace vetrolia;

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// An X client that owns the clipboard and never reads its events, so a
// request for the clipboard's content is never answered.
class SilentOwner {
public:
    SilentOwner() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        constexpr std::string_view Name = "CLIPBOARD";
        const ReplyPointer<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, Name.size(), Name.data()), nullptr),
            &std::free);
        if (atom)
            clipboard_ = atom->atom;
    }
    ~SilentOwner() { xcb_disconnect(connection_); }

    // Takes the clipboard (or gives it up); true once the server says who
    // owns it, so that the window's next question sees the change.
    bool own(bool owning)
    {
        if (xcb_connection_has_error(connection_) || clipboard_ == XCB_NONE)
            return false;
        const xcb_window_t wanted = owning ? window_ : XCB_NONE;
        xcb_set_selection_owner(connection_, wanted, clipboard_, XCB_CURRENT_TIME);
        const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr),
            &std::free);
        return owner && owner->owner == wanted;
    }

private:
    xcb_connection_t *connection_;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_NONE;
};

class RealClipboard : public MainWindowTest {
protected:
    void SetUp() override
    {
        if (const std::string why = whyNoTestXServer(); !why.empty())
            GTEST_SKIP() << why;
        MainWindowTest::SetUp();
        startStopped();
    }
};

TEST_F(RealClipboard, AnOwnerThatNeverAnswersIsToldFromAnEmptyClipboard)
{
    const FOMATRIX before = form->Matrix;
    SilentOwner owner;
    ASSERT_TRUE(owner.own(true));
    form->PasteActionExecute(); // waits out Qt's clipboard timeout, once
    ASSERT_TRUE(owner.own(false));
    form->PasteActionExecute();
    EXPECT_EQ(desktop->failures,
              (QStringList{"A minta beillesztése nem sikerült: vágólap\nA vágólapot birtokló program nem válaszolt, "
                           "nem adta át a vágólap tartalmát.",
                           "A minta beillesztése nem sikerült: vágólap\nA vágólap üres."}));
    EXPECT_EQ(form->Matrix, before);
}

} // namespace
