/*
 * Lists, controls and types into other programs' windows over a single X connection. Every
 * operation that needs the server goes through link(), which connects on first use, and does
 * nothing when that fails. Activating, minimising and closing ask the window manager through
 * messages to the root window, or do its work directly when none runs. In that second case the
 * WM_STATE property carries the minimised state: minimize() writes it, activate() deletes it and
 * windows() reads it.
 */
#include "platform/WindowSystemX11.h"

#include "platform/Delay.h"

#include <QFileInfo>
#include <QProcess>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// The values index both kAtomNames and Connection::atoms, so a new entry needs its name at the
// same position there.
enum Atom {
    NetClientListStacking,
    NetClientList,
    NetWmName,
    Utf8String,
    WmState,
    NetActiveWindow,
    WmChangeState,
    NetCloseWindow,
    WmProtocols,
    WmDeleteWindow,
    NetSupportingWmCheck,
    AtomCount,
};

// A name left out at the end would be a null pointer, which link() passes to strlen().
const char *const kAtomNames[AtomCount] = {
    "_NET_CLIENT_LIST_STACKING", "_NET_CLIENT_LIST", "_NET_WM_NAME", "UTF8_STRING", "WM_STATE",
    "_NET_ACTIVE_WINDOW", "WM_CHANGE_STATE", "_NET_CLOSE_WINDOW", "WM_PROTOCOLS",
    "WM_DELETE_WINDOW", "_NET_SUPPORTING_WM_CHECK",
};

// ICCCM window states.
constexpr uint32_t kWithdrawnState = 0;
constexpr uint32_t kIconicState = 3;

// Keysyms of the keys the capture sends.
struct KeyName {
    const char *name;
    xcb_keysym_t keysym;
};
// Names are matched exactly, including case. Single ASCII letters and digits need no entry, as
// sendKeys() derives their keysyms.
const KeyName kKeys[] = {
    {"Enter", 0xff0d}, {"Return", 0xff0d}, {"Tab", 0xff09}, {"Space", 0x0020},
    {"Insert", 0xff63}, {"Escape", 0xff1b}, {"F4", 0xffc1},
};
const KeyName kModifiers[] = {
    {"Shift", 0xffe1}, {"Ctrl", 0xffe3}, {"Alt", 0xffe9},
};

} // namespace

// Owns the server connection and what link() looked up on it. The struct is kept only once all of
// that is complete.
struct WindowSystemX11::Connection {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t atoms[AtomCount] = {};
    bool xtest = false;

    ~Connection()
    {
        // Also needed after a failed connect, since xcb returns an object to release even then.
        if (c)
            xcb_disconnect(c);
    }

    xcb_atom_t atom(Atom a) const { return atoms[a]; }

    // Only queues the question, so several can share one round trip. Each cookie has to be passed
    // to answer() later. The limit counts 32-bit units: 16384 * 4 = 65536 bytes.
    xcb_get_property_cookie_t ask(xcb_window_t w, xcb_atom_t prop)
    {
        // 64 KiB is far beyond any title or client list worth reading.
        return xcb_get_property(c, 0, w, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 16384);
    }

    // The property's bytes, empty when it is missing; type tells its type.
    QByteArray answer(xcb_get_property_cookie_t cookie, xcb_atom_t *type = nullptr)
    {
        xcb_get_property_reply_t *r = xcb_get_property_reply(c, cookie, nullptr);
        // No reply comes when the window no longer exists. type is then left untouched, so callers
        // set it beforehand.
        if (!r)
            return {};
        // The length is in bytes already.
        QByteArray out(static_cast<const char *>(xcb_get_property_value(r)),
                       xcb_get_property_value_length(r));
        if (type)
            *type = r->type;
        free(r);
        return out;
    }

    QByteArray property(xcb_window_t w, xcb_atom_t prop, xcb_atom_t *type = nullptr)
    {
        return answer(ask(w, prop), type);
    }

    QList<xcb_window_t> windowList(xcb_window_t w, xcb_atom_t prop)
    {
        xcb_atom_t type = 0;
        const QByteArray bytes = property(w, prop, &type);
        QList<xcb_window_t> out;
        // A property of another type is not read as window ids; a missing one has type 0 and ends
        // here too.
        if (type != XCB_ATOM_WINDOW)
            return out;
        // An incomplete id at the end is ignored: 10 bytes give two ids.
        for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
            xcb_window_t id;
            std::memcpy(&id, bytes.constData() + i, 4);
            out << id;
        }
        return out;
    }

    // Asks the server each time, so a window manager started later is noticed.
    bool windowManagerRuns() { return !windowList(root, atom(NetSupportingWmCheck)).isEmpty(); }

    void sendToRoot(xcb_window_t w, xcb_atom_t type, uint32_t d0, uint32_t d1 = 0)
    {
        xcb_client_message_event_t e;
        // Zeroing clears the data words that are not set below, which would otherwise send stack
        // contents.
        std::memset(&e, 0, sizeof e);
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = type;
        e.data.data32[0] = d0;
        e.data.data32[1] = d1;
        // The event names window w but goes to the root, where the window manager listens with
        // these masks. It may stay in xcb's buffer until sync().
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&e));
    }

    // Waits until the server has handled everything sent so far.
    void sync() { free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

    // Finds the first key that carries the keysym in any column of the current layout, or returns
    // 0. X keycodes start at 8, so 0 cannot be a real key.
    xcb_keycode_t keycode(xcb_keysym_t keysym)
    {
        const xcb_setup_t *setup = xcb_get_setup(c);
        const int first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *r = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), uint8_t(count)), nullptr);
        if (!r)
            return 0;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(r);
        const int perCode = r->keysyms_per_keycode;
        xcb_keycode_t found = 0;
        for (int i = 0; i < count && !found; ++i) {
            for (int j = 0; j < perCode; ++j) {
                // The table has one row of perCode keysyms for each keycode. With first 8, a hit
                // in row 30 is keycode 38.
                if (syms[i * perCode + j] == keysym) {
                    found = xcb_keycode_t(first + i);
                    break;
                }
            }
        }
        // syms points into the reply, so it can be released only after the search.
        free(r);
        return found;
    }

    void fakeKey(xcb_keysym_t keysym, bool press)
    {
        // A keysym missing from the layout sends nothing, for the press and the release alike.
        if (const xcb_keycode_t code = keycode(keysym))
            xcb_test_fake_input(c, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME,
                                XCB_NONE, 0, 0, 0);
    }
};

// Wine 8 gives "notepad.exe", "notepad.exe"; older versions "notepad.exe", "Wine".
bool WindowSystemX11::isWineClass(const QStringList &classes)
{
    // Has to come first, as first() needs a non-empty list.
    if (classes.isEmpty())
        return false;
    return classes.first().endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)
           || (classes.size() == 2
               && classes[1].compare(QLatin1String("Wine"), Qt::CaseInsensitive) == 0);
}

WindowSystemX11::WindowSystemX11(const QByteArray &display)
    : m_display(display)
{
}

WindowSystemX11::Connection *WindowSystemX11::link()
{
    if (m_tried)
        return d.get();
    // Set before the attempt, so a failure is remembered too: later calls return null without
    // trying again.
    m_tried = true;
    const QByteArray name = m_display.isEmpty() ? qgetenv("DISPLAY") : m_display;
    if (name.isEmpty())
        return nullptr;
    // Held locally until everything has succeeded; each early return below destroys it and so
    // disconnects.
    auto conn = std::make_unique<Connection>();
    int screenNumber = 0;
    conn->c = xcb_connect(name.constData(), &screenNumber);
    // xcb_connect() does not return null on failure, so the error has to be asked for.
    if (xcb_connection_has_error(conn->c))
        return nullptr;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn->c));
    // A display such as ":0.1" gives screen number 1 and takes one step. Running out of screens
    // leaves rem at 0.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return nullptr;
    conn->root = it.data->root;

    xcb_intern_atom_cookie_t cookies[AtomCount];
    // All names are sent before the first reply is read, which makes one round trip instead of one
    // for each atom.
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(conn->c, 0, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
    for (int i = 0; i < AtomCount; ++i) {
        // An atom whose reply fails stays 0, which is no atom.
        if (xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(conn->c, cookies[i], nullptr)) {
            conn->atoms[i] = r->atom;
            free(r);
        }
    }
    // This reply belongs to xcb's own cache and must not be freed.
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(conn->c, &xcb_test_id);
    conn->xtest = ext && ext->present;
    d = std::move(conn);
    return d.get();
}

WindowSystemX11::~WindowSystemX11() = default;

bool WindowSystemX11::connected()
{
    return link() != nullptr;
}

QList<WindowSystem::Info> WindowSystemX11::windows()
{
    QList<Info> out;
    if (!link())
        return out;
    // The lists run from the bottom up.
    QList<xcb_window_t> ids = d->windowList(d->root, d->atom(NetClientListStacking));
    // The fallback list is in order of mapping rather than stacking, so "topmost" then means the
    // window mapped last.
    if (ids.isEmpty())
        ids = d->windowList(d->root, d->atom(NetClientList));
    // Judged by the lists alone, so a window manager with no client windows also leads to the
    // root's children.
    const bool managed = !ids.isEmpty();
    if (!managed) {
        // No window manager: the programs' windows are the root's children.
        if (xcb_query_tree_reply_t *tree =
                xcb_query_tree_reply(d->c, xcb_query_tree(d->c, d->root), nullptr)) {
            // The children come bottom first as well, so the reversal below suits both sources.
            const xcb_window_t *children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
                ids << children[i];
            free(tree);
        }
    }
    // Every question first, then the answers: one round trip, not five per
    // window, as the capture's timer asks several times a tenth of a second.
    struct Asked {
        xcb_window_t window;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t netName, name, wmClass, state;
    };
    QList<Asked> asked;
    // Walked backwards to put the top window first, which the searches in WindowSystem rely on.
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        const xcb_window_t w = *it;
        asked << Asked{w, xcb_get_window_attributes(d->c, w), d->ask(w, d->atom(NetWmName)),
                       d->ask(w, XCB_ATOM_WM_NAME), d->ask(w, XCB_ATOM_WM_CLASS),
                       d->ask(w, d->atom(WmState))};
    }
    for (const Asked &q : asked) {
        xcb_get_window_attributes_reply_t *attr =
            xcb_get_window_attributes_reply(d->c, q.attributes, nullptr);
        const bool viewable = attr && attr->map_state == XCB_MAP_STATE_VIEWABLE;
        const bool overrideRedirect = attr && attr->override_redirect;
        // Noted but not acted on yet: the four property replies of this window must be collected
        // first, or they would stay queued in xcb.
        const bool gone = !attr;
        free(attr);

        Info info;
        info.id = q.window;
        xcb_atom_t type = 0;
        const QByteArray netName = d->answer(q.netName, &type);
        // Decided before type is reused for the older name. _NET_WM_NAME wins only when it is
        // non-empty and really UTF-8; otherwise WM_NAME is decoded by its own type.
        const bool utf8Name = !netName.isEmpty() && type == d->atom(Utf8String);
        const QByteArray name = d->answer(q.name, &type);
        if (utf8Name)
            info.title = QString::fromUtf8(netName);
        else
            info.title = type == d->atom(Utf8String) ? QString::fromUtf8(name) : QString::fromLatin1(name);
        const QByteArray wmClass = d->answer(q.wmClass);
        const QByteArray state = d->answer(q.state);
        if (gone || (!managed && overrideRedirect))
            continue; // gone meanwhile; without a window manager, menus and tooltips

        // WM_CLASS holds two strings, each ended by a zero byte, so the split leaves an empty last
        // part to skip.
        for (const QByteArray &part : wmClass.split('\0')) {
            if (!part.isEmpty())
                info.classes << QString::fromLatin1(part);
        }
        info.anyClass = isWineClass(info.classes);

        // A minimised window is still shown to the user; a withdrawn one is not.
        if (state.size() >= 4) {
            // The first 32 bits hold the state. A minimised window has 3 here and counts as
            // visible although it is not mapped.
            uint32_t value;
            std::memcpy(&value, state.constData(), 4);
            info.visible = value != kWithdrawnState;
        } else {
            info.visible = viewable;
        }
        out << info;
    }
    return out;
}

void WindowSystemX11::activate(Window window)
{
    if (!link() || !window)
        return;
    const auto w = xcb_window_t(window);
    // Mapping brings back a window that was unmapped, including one minimised by minimize()
    // without a window manager.
    xcb_map_window(d->c, w);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(d->c, w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    if (d->windowManagerRuns()) {
        // Source 2: a pager acting for the user, which window managers obey.
        d->sendToRoot(w, d->atom(NetActiveWindow), 2, XCB_CURRENT_TIME);
    } else {
        // Removes the mark minimize() left, so windows() goes by the real map state again.
        xcb_delete_property(d->c, w, d->atom(WmState));
        d->sync();
        // If the window goes away, the focus falls back to whatever is under the pointer.
        xcb_set_input_focus(d->c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
    }
    // Sends what is buffered and waits for the server. A window manager may still be acting on the
    // message when this returns.
    d->sync();
}

void WindowSystemX11::minimize(Window window)
{
    if (!link() || !window)
        return;
    const auto w = xcb_window_t(window);
    if (d->windowManagerRuns()) {
        d->sendToRoot(w, d->atom(WmChangeState), kIconicState);
    } else {
        // Done as a window manager would: unmapped, and marked minimised so
        // that it still counts as shown.
        const uint32_t state[2] = {kIconicState, XCB_NONE};
        // Marked before it is unmapped, so at no moment does windows() find it unmapped without
        // the mark. The two values are the state and the icon window, here none.
        xcb_change_property(d->c, XCB_PROP_MODE_REPLACE, w, d->atom(WmState), d->atom(WmState), 32,
                            2, state);
        xcb_unmap_window(d->c, w);
    }
    d->sync();
}

void WindowSystemX11::close(Window window)
{
    if (!link() || !window)
        return;
    const auto w = xcb_window_t(window);
    if (d->windowManagerRuns()) {
        // This message takes the time first and the source second, the reverse of
        // _NET_ACTIVE_WINDOW above.
        d->sendToRoot(w, d->atom(NetCloseWindow), XCB_CURRENT_TIME, 2);
    } else {
        xcb_client_message_event_t e;
        std::memset(&e, 0, sizeof e);
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = d->atom(WmProtocols);
        e.data.data32[0] = d->atom(WmDeleteWindow);
        e.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the message goes to the client that created the window. It is a
        // request, so the program may ask the user first or stay open.
        xcb_send_event(d->c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e));
    }
    d->sync();
}

void WindowSystemX11::sendKeys(const QStringList &keys)
{
    if (!link() || !d->xtest)
        return;
    for (const QString &stroke : keys) {
        QList<xcb_keysym_t> modifiers;
        // "Alt+Space" splits into the modifier "Alt" and the key "Space"; "N" leaves no modifiers.
        QStringList parts = stroke.split(u'+');
        const QString key = parts.takeLast();
        for (const QString &m : parts) {
            for (const KeyName &k : kModifiers) {
                if (m == QLatin1String(k.name))
                    modifiers << k.keysym;
            }
        }
        xcb_keysym_t keysym = 0;
        for (const KeyName &k : kKeys) {
            if (key == QLatin1String(k.name))
                keysym = k.keysym;
        }
        // Letters are lowered, so "N" types n; a capital needs "Shift+N".
        if (!keysym && key.size() == 1 && key[0].isLetterOrNumber() && key[0].unicode() < 0x80)
            keysym = key[0].toLower().unicode(); // Latin-1 keysyms are the characters
        // An unknown key is skipped before any modifier goes down, so none is left held.
        if (!keysym)
            continue;
        // Modifiers go down first and come up last, in reverse order. "Alt+Space" becomes Alt
        // down, Space down, Space up, Alt up.
        for (xcb_keysym_t m : modifiers)
            d->fakeKey(m, true);
        d->fakeKey(keysym, true);
        d->fakeKey(keysym, false);
        for (auto it = modifiers.crbegin(); it != modifiers.crend(); ++it)
            d->fakeKey(*it, false);
        // Each stroke has been handled by the server before the next one starts.
        d->sync();
    }
}

void WindowSystemX11::wait(int milliseconds)
{
    Delay(milliseconds, true);
}

bool WindowSystemX11::startProgram(const QString &path)
{
    // The path is run as it stands, never through a shell.
    const QFileInfo file(path);
    // The path is made absolute because the program starts in another working directory, where a
    // relative one could point elsewhere. False means it could not be started.
    return QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath());
}

// Stricter than Info::visible: a minimised window is not viewable. Window 0 or one that is gone
// gets no reply and gives false.
bool WindowSystemX11::isViewable(Window window)
{
    if (!link())
        return false;
    xcb_get_window_attributes_reply_t *attr = xcb_get_window_attributes_reply(
        d->c, xcb_get_window_attributes(d->c, xcb_window_t(window)), nullptr);
    const bool viewable = attr && attr->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attr);
    return viewable;
}
