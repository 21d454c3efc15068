// SPDX-License-Identifier: GPL-2.0-or-later
// The real terminal under the kit, through wide-character ncurses; the only file that
// includes curses. Attaching only looks at the terminal: curses takes it over at the first
// flush or key read, so whatever the program prints before that (a load failure, say)
// lands on the terminal as the user had it. From then on every way out (detach, exit,
// an uncaught exception, and every signal whose default action ends the process: Ctrl+C,
// SIGTERM, SIGHUP, SIGPIPE, SIGUSR1, a fault...) hands the terminal back, and a signal
// then ends the process as itself, so the parent sees which one it was.
// Signals never run curses code in the handler: the handler writes the signal's number
// into a pipe that the blocking key read also waits on, and the read does the rest.
#include "kit/terminal.h"

#include "kit/cp437.h"
#include "kit/kit.h"
#include "kit/keymap.h"
#include "kit/keys.h"
#include "kit/screen.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
// terminfo's capability macros that clash with the kit's own names
#undef cursor_visible
#undef lines

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <initializer_list>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <string>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kit {

namespace {

enum class phase { off, attached, running };
phase now = phase::off;           // running: curses owns the terminal
SCREEN* scr = nullptr;
bool colour = false;              // the terminal shows colours and NO_COLOR is not set
bool utf8 = false;                // the locale writes UTF-8: cells show their real glyphs
int fg_colours = 8;               // 16: bright foregrounds are colours 8-15, else bold
bool shared_pair0 = false;        // too few pairs: grey on black is pair 0
bool pair_ready[1 + 8 * 16];
// The picture the terminal holds: the cells of the last drawing. A drawing sends only the
// cells that differ from it; without it (the first drawing, a resize, Ctrl+L) it hands
// curses every cell and curses repaints the whole terminal.
cell drawn[WN_ROWS][WN_COLS];
bool drawn_valid = false;
unsigned drawn_version = 0;       // screen_version() of the last drawing
int drawn_cursor = -1;            // row * WN_COLS + column of the cursor shown; -1 hidden
bool notice_shown = false;        // the terminal is too small and says so
// The kit writes changed rows to the terminal itself (see draw) unless the terminal needs
// curses' care: attributes that take up a cell (xmc), no tilde (hz), colours that rule
// out attributes (ncv), no plain way to reset attributes or set colours.
bool writes_rows = false;
bool moves_in_sgr = false;        // the cursor may move while attributes are on (msgr)
const char* cup_cap = nullptr;    // cursor addressing, as terminfo gives it
int pending_code = -1;            // second code of a two-code key, not yet read

// Signal plumbing, shared with the handler.
volatile sig_atomic_t curses_live = 0;  // set while curses may have the terminal changed
volatile sig_atomic_t in_read = 0;      // the program waits in the key read
volatile sig_atomic_t unhandled = 0;    // terminating signals the read has not seen yet
int wake[2] = {-1, -1};                 // self-pipe: the handler writes signal numbers
// Every signal whose default action ends the process. The program's own faults (and
// abort) cannot wait for the key read: their handler hands the terminal back at once and
// lets the action they had before end the process.
constexpr int async_fatal[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGPIPE, SIGALRM,
                               SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
                               SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int sync_fatal[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};
struct sigaction previous[NSIG];        // each caught signal's action before attaching
bool installed[NSIG];                   // caught here: the user's shell did not ignore it
bool is_sync[NSIG];
struct termios shell_modes;             // the tty modes the user had
char reset_seq[512];                    // terminfo strings that undo curses' screen modes
size_t reset_len = 0;
std::string attach_error;               // why term_attach last failed

void emergency_restore() {
    tcsetattr(STDIN_FILENO, TCSANOW, &shell_modes);
    ssize_t r = write(STDOUT_FILENO, reset_seq, reset_len);
    (void)r;
}

// Ends the process by `sig` itself, so that its parent sees the signal (a shell then
// stops a script on Ctrl+C): the default action back, the signal unblocked and raised.
// The exit status stands in only if the signal does not end the process after all.
[[noreturn]] void die_by(int sig) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

extern "C" void on_signal(int sig) {
    int saved_errno = errno;
    if (sig > 0 && sig < NSIG && is_sync[sig]) {
        // A fault or an abort: put the terminal right, then the action it had before
        // (the default, or a sanitizer's report) ends the process when this returns.
        if (curses_live) emergency_restore();
        sigaction(sig, &previous[sig], nullptr);
        raise(sig);
        errno = saved_errno;
        return;
    }
    if (sig != SIGWINCH) {
        if (!curses_live) die_by(sig);  // nothing to undo on the terminal yet
        // The program is busy elsewhere; a second signal means it is stuck there.
        unhandled = unhandled + 1;
        if (!in_read && unhandled >= 2) {
            emergency_restore();
            die_by(sig);
        }
    }
    unsigned char b = static_cast<unsigned char>(sig);
    ssize_t r = write(wake[1], &b, 1);
    (void)r;
    errno = saved_errno;
}

void catch_signal(int sig, bool sync) {
    if (sig <= 0 || sig >= NSIG) return;
    struct sigaction old;
    // A signal the user's shell ignores (nohup) stays ignored.
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
    struct sigaction act {};
    act.sa_handler = on_signal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = 0;          // no SA_RESTART: the blocking read must wake
    if (sigaction(sig, &act, &previous[sig]) != 0) return;
    installed[sig] = true;
    is_sync[sig] = sync;
}

void install_signals() {
    for (int sig : async_fatal) catch_signal(sig, false);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) catch_signal(sig, false);
    catch_signal(SIGWINCH, false);
    for (int sig : sync_fatal) catch_signal(sig, true);
}

void restore_signals() {
    for (int sig = 1; sig < NSIG; ++sig)
        if (installed[sig]) {
            sigaction(sig, &previous[sig], nullptr);
            installed[sig] = false;
        }
}

// Reads the self-pipe: the first terminating signal, 0 when none; notes a resize.
int drain_wake(bool& resized) {
    int sig = 0;
    unsigned char b;
    while (wake[0] >= 0 && read(wake[0], &b, 1) == 1) {
        if (b == SIGWINCH) resized = true;
        else if (!sig) sig = b;
    }
    return sig;
}

[[noreturn]] void leave(int status) {
    term_detach();
    std::exit(status);
}

void on_terminate() {
    term_detach();
    std::abort();
}

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to curses'.
constexpr short pc_to_curses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short colour_pair(int fg, int bg) {
    short pair = shared_pair0 ? static_cast<short>(bg * 8 + (7 - fg))
                              : static_cast<short>(1 + bg * fg_colours + fg);
    if (pair != 0 && !pair_ready[pair]) {
        short f = static_cast<short>(pc_to_curses[fg & 7] + (fg & 8));
        init_pair(pair, f, pc_to_curses[bg]);
        pair_ready[pair] = true;
    }
    return pair;
}

// Which attribute a monochrome terminal can show for a PC attribute: the lighter of the
// two colours is the ink, so black on grey is reverse video.
attr_t mono_attr(unsigned char a, bool& hidden) {
    constexpr int lightness[8] = {0, 1, 5, 6, 2, 3, 4, 7};
    int fg = a & 7, bg = (a >> 4) & 7;
    hidden = fg == bg && !(a & 8);
    attr_t r = A_NORMAL;
    if (lightness[bg] > lightness[fg]) r |= A_REVERSE;
    if (a & 8) r |= A_BOLD;
    return r;
}

// The single-line curses stand-in for a line-drawing character on a plain terminal.
chtype acs_for(unsigned char ch) {
    switch (cp437_box_arms(ch)) {
    case ARM_DOWN | ARM_RIGHT: return ACS_ULCORNER;
    case ARM_DOWN | ARM_LEFT: return ACS_URCORNER;
    case ARM_UP | ARM_RIGHT: return ACS_LLCORNER;
    case ARM_UP | ARM_LEFT: return ACS_LRCORNER;
    case ARM_LEFT | ARM_RIGHT: return ACS_HLINE;
    case ARM_UP | ARM_DOWN: return ACS_VLINE;
    case ARM_UP | ARM_DOWN | ARM_RIGHT: return ACS_LTEE;
    case ARM_UP | ARM_DOWN | ARM_LEFT: return ACS_RTEE;
    case ARM_DOWN | ARM_LEFT | ARM_RIGHT: return ACS_TTEE;
    case ARM_UP | ARM_LEFT | ARM_RIGHT: return ACS_BTEE;
    case ARM_UP | ARM_DOWN | ARM_LEFT | ARM_RIGHT: return ACS_PLUS;
    default: break;
    }
    switch (ch) {
    case 0x18: return ACS_UARROW;
    case 0x19: return ACS_DARROW;
    case 0x1A: return ACS_RARROW;
    case 0x1B: return ACS_LARROW;
    case 0xB0: case 0xB1: case 0xB2: return ACS_CKBOARD;
    case 0xDB: return ACS_BLOCK;
    case 0xF8: return ACS_DEGREE;
    case 0xF1: return ACS_PLMINUS;
    default: return 0;
    }
}

cchar_t make_cell(const cell& c) {
    attr_t a = A_NORMAL;
    short pair = 0;
    bool hidden = false;
    if (colour) {
        int fg = c.attr & 15, bg = (c.attr >> 4) & 7;
        if (fg_colours == 8 && (fg & 8)) {
            a |= A_BOLD;
            fg &= 7;
        }
        pair = colour_pair(fg, bg);
    } else {
        a = mono_attr(c.attr, hidden);
    }
    if (c.attr & 0x80) a |= A_BLINK;

    wchar_t text[2] = {L' ', 0};
    if (!hidden) {
        char32_t u = cp437_unicode(c.ch);
        if (utf8 && wcwidth(static_cast<wchar_t>(u)) == 1) {
            text[0] = static_cast<wchar_t>(u);
        } else if (u < 0x7F) {
            text[0] = static_cast<wchar_t>(u);
        } else if (chtype acs = utf8 ? 0 : acs_for(c.ch)) {
            text[0] = static_cast<wchar_t>(acs & A_CHARTEXT);
            a |= acs & A_ATTRIBUTES;
        } else {
            char mb[MB_LEN_MAX];
            std::mbstate_t st{};
            bool shows = std::wcrtomb(mb, static_cast<wchar_t>(u), &st) != static_cast<size_t>(-1);
            text[0] = shows ? static_cast<wchar_t>(u) : static_cast<wchar_t>(cp437_ascii(c.ch));
        }
    }
    cchar_t out;
    setcchar(&out, text, a, pair, nullptr);
    return out;
}

// The same cell as a narrow curses cell, or 0 where it needs the wide one: a printable
// ASCII character in a colour pair that fits the narrow cell. Curses stores both kinds
// alike; the narrow one goes in without a width look-up for each character.
chtype narrow_cell(const cchar_t& wide) {
    wchar_t text[CCHARW_MAX + 1];
    attr_t a;
    short pair;
    if (getcchar(&wide, text, &a, &pair, nullptr) == ERR) return 0;
    if (text[0] < 0x20 || text[0] > 0x7E || text[1] != 0) return 0;
    if (pair < 0 || pair > static_cast<short>(A_COLOR >> NCURSES_ATTR_SHIFT)) return 0;
    if (a & A_ALTCHARSET) return 0;
    return static_cast<chtype>(text[0]) | (a & A_ATTRIBUTES & ~A_COLOR) | COLOR_PAIR(pair);
}

// The attribute state a cell is drawn in on the terminal: its curses attributes, the
// colours it sets (-1: none, a monochrome terminal) and the bytes that set them all,
// formatted from terminfo on first use. The kit's own writing goes from look to look.
constexpr int no_look = 2 * 256;      // the state curses leaves the terminal in
struct look {
    attr_t attrs = A_NORMAL;
    short fg = -1, bg = -1;
    bool made = false;
    std::string on;
};
look looks[no_look + 1];              // a PC attribute twice: plain, alternate charset
constexpr attr_t look_modes = A_BOLD | A_BLINK | A_REVERSE | A_ALTCHARSET;  // as make_cell sets

// The curses cell of each cell value and what the kit sends for it, made on first use:
// one table of the 256 characters for each attribute that has appeared since curses
// started.
struct glyph_table {
    cchar_t glyph[256];
    chtype narrow[256];           // 0: the cell goes in as glyph
    char bytes[256][4];           // the character in the locale's encoding
    unsigned char length[256];    // 0: only curses can draw it (not one column wide)
    unsigned short look_of[256];  // index into looks
    bool made[256];
};
std::unique_ptr<glyph_table> glyphs[256];

void forget_glyphs() {
    for (auto& t : glyphs) t.reset();
    for (look& l : looks) l = look{};
}

// The bytes of the character of curses cell g and its length, 0 when it is not a single
// character one column wide (which only curses knows how to place); a the cell's
// attributes.
unsigned char encode(const cchar_t& g, char* bytes, attr_t& a) {
    wchar_t text[CCHARW_MAX + 1];
    short pair;
    a = A_NORMAL;
    if (getcchar(&g, text, &a, &pair, nullptr) == ERR || text[0] == 0 || text[1] != 0 ||
        wcwidth(text[0]) != 1)
        return 0;
    char mb[MB_LEN_MAX];
    std::mbstate_t st{};
    size_t n = std::wcrtomb(mb, text[0], &st);
    if (n == static_cast<size_t>(-1) || n == 0 || n > sizeof(glyph_table::bytes[0])) return 0;
    std::memcpy(bytes, mb, n);
    return static_cast<unsigned char>(n);
}

glyph_table& make_glyph(const cell& c) {
    auto& t = glyphs[c.attr];
    if (!t) t = std::make_unique<glyph_table>();
    if (!t->made[c.ch]) {
        const cchar_t& g = t->glyph[c.ch] = make_cell(c);
        t->narrow[c.ch] = narrow_cell(g);
        attr_t a;
        t->length[c.ch] = encode(g, t->bytes[c.ch], a);
        const int k = 2 * c.attr + ((a & A_ALTCHARSET) ? 1 : 0);
        look& l = looks[k];
        l.attrs = a & look_modes;
        if (colour) {
            int fg = c.attr & 15;
            if (fg_colours == 8) fg &= 7;         // bright is bold there
            l.fg = static_cast<short>(pc_to_curses[fg & 7] + (fg & 8));
            l.bg = pc_to_curses[(c.attr >> 4) & 7];
        }
        t->look_of[c.ch] = static_cast<unsigned short>(k);
        t->made[c.ch] = true;
    }
    return *t;
}

inline glyph_table& glyphs_of(const cell& c) {
    glyph_table* t = glyphs[c.attr].get();
    return t && t->made[c.ch] ? *t : make_glyph(c);
}

// Hands the windows the cells first..last of row r, each run of narrow cells as narrow
// cells.
void put_cells(std::initializer_list<WINDOW*> windows, int r, int first, int last,
               const cell* row) {
    cchar_t wide[WN_COLS];
    chtype narrow[WN_COLS];
    int c = first;
    glyph_table* t = &glyphs_of(row[c]);
    while (c <= last) {
        int start = c;
        if (t->narrow[row[c].ch]) {
            do {
                narrow[c - start] = t->narrow[row[c].ch];
                if (++c <= last) t = &glyphs_of(row[c]);
            } while (c <= last && t->narrow[row[c].ch]);
            for (WINDOW* w : windows) mvwaddchnstr(w, r, start, narrow, c - start);
        } else {
            do {
                wide[c - start] = t->glyph[row[c].ch];
                if (++c <= last) t = &glyphs_of(row[c]);
            } while (c <= last && !t->narrow[row[c].ch]);
            for (WINDOW* w : windows) mvwadd_wchnstr(w, r, start, wide, c - start);
        }
    }
}

void show_notice(int rows, int cols) {
    erase();
    char size[64];
    std::snprintf(size, sizeof size, "(this one is %d x %d)", cols, rows);
    const char* texts[] = {"Please enlarge the terminal", "to at least 80 x 25", size};
    int top = rows / 2 - 1;
    for (int k = 0; k < 3; ++k) {
        int len = static_cast<int>(std::strlen(texts[k]));
        if (len > cols) len = cols;
        if (top + k >= 0 && top + k < rows) mvaddnstr(top + k, (cols - len) / 2, texts[k], len);
    }
    curs_set(0);
    refresh();
    notice_shown = true;
}

// The bytes of a drawing that the kit writes to the terminal itself, past curses.
std::string out;
std::string* captured = nullptr;  // where capture() puts what tputs expands
int capture(int c) {
    captured->push_back(static_cast<char>(c));
    return c;
}

// A terminfo string as the terminal gets it: padding expanded.
std::string expanded(const char* s) {
    std::string bytes;
    captured = &bytes;
    tputs(s, 1, capture);
    captured = nullptr;
    return bytes;
}

// A capability of the terminal, expanded; "" where it has none.
std::string cap(const char* name) {
    const char* s = tigetstr(name);
    return s && s != reinterpret_cast<const char*>(-1) ? expanded(s) : std::string();
}

std::string with_number(const std::string& cap_text, int n) {
    return cap_text.empty() ? std::string() : expanded(tiparm(cap_text.c_str(), n));
}

// The capabilities the kit's own writing uses, read when curses starts.
struct {
    std::string sgr0, rmacs, op, setaf, setab;
    std::string bold, blink, rev, smacs;
    std::string to_normal;        // from any look back to the state curses leaves
} caps;

void read_caps() {
    caps.sgr0 = cap("sgr0");
    caps.rmacs = cap("rmacs");
    caps.op = cap("op");
    const char* af = tigetstr("setaf");
    const char* ab = tigetstr("setab");
    auto raw = [](const char* s) {
        return s && s != reinterpret_cast<const char*>(-1) ? std::string(s) : std::string();
    };
    caps.setaf = raw(af);
    caps.setab = raw(ab);
    caps.bold = cap("bold");
    caps.blink = cap("blink");
    caps.rev = cap("rev");
    caps.smacs = cap("smacs");
    // Curses ends every refresh in its normal state: no attributes, colour pair 0, which
    // is grey on black where pair 0 is shared and the terminal's own colours elsewhere.
    caps.to_normal = caps.sgr0 + caps.rmacs;
    if (colour) {
        caps.to_normal += caps.op;
        if (shared_pair0)
            caps.to_normal += with_number(caps.setaf, COLOR_WHITE) + with_number(caps.setab, COLOR_BLACK);
    }
}

const look& look_at(int k) {
    look& l = looks[k];
    if (!l.made) {
        if (l.attrs & A_BOLD) l.on += caps.bold;
        if (l.attrs & A_BLINK) l.on += caps.blink;
        if (l.attrs & A_REVERSE) l.on += caps.rev;
        if (l.attrs & A_ALTCHARSET) l.on += caps.smacs;
        if (l.fg >= 0) l.on += with_number(caps.setaf, l.fg) + with_number(caps.setab, l.bg);
        l.made = true;
    }
    return l;
}

// Takes the terminal from look current to look k.
void change_look(int& current, int k) {
    if (current != no_look && (looks[current].attrs & look_modes)) {
        out += caps.sgr0;
        if (looks[current].attrs & A_ALTCHARSET) out += caps.rmacs;
    }
    out += look_at(k).on;
    current = k;
}

std::string addresses[WN_ROWS][WN_COLS];  // cursor addresses, formatted on first use

const std::string& address_of(int r, int c) {
    std::string& a = addresses[r][c];
    if (a.empty()) a = expanded(tiparm(cup_cap, r, c));
    return a;
}

// Appends to out what puts the cells first..last of row r on the terminal: their address,
// then each cell's bytes, changing looks where the cells do (current: the look the
// terminal is left in). A row with a cell only curses can draw is left to curses: false,
// and out as it was.
bool write_row(int r, int first, int last, const cell* row, int& current) {
    // Writing the bottom-right cell scrolls a terminal with automatic margins; curses
    // knows its ways around that.
    if (r == WN_ROWS - 1 && last == WN_COLS - 1) return false;
    const size_t mark = out.size();
    const int was = current;
    // As curses does: no cursor movement in the alternate character set, nor with
    // attributes on where the terminal cannot move with them.
    if (current != no_look && (looks[current].attrs & look_modes) &&
        (!moves_in_sgr || (looks[current].attrs & A_ALTCHARSET))) {
        out += caps.to_normal;
        current = no_look;
    }
    out += address_of(r, first);
    for (int c = first; c <= last; ++c) {
        const unsigned char ch = row[c].ch;
        const glyph_table& t = glyphs_of(row[c]);
        if (!t.length[ch]) {
            out.resize(mark);
            current = was;
            return false;
        }
        const int k = t.look_of[ch];
        if (k != current) change_look(current, k);
        out.append(t.bytes[ch], t.length[ch]);
    }
    return true;
}

void send(const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = write(STDOUT_FILENO, p, left);
        if (n > 0) {
            p += n;
            left -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            struct pollfd out_ready = {STDOUT_FILENO, POLLOUT, 0};  // a non-blocking terminal
            poll(&out_ready, 1, -1);
        } else {
            return;                // the terminal is gone; the key read will see it
        }
    }
}

bool input_waiting() {
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

// Puts the virtual screen on the terminal when it changed (or always, with force).
// Returns false while the terminal is too small to show it.
// Curses paints the first drawing and every repaint whole. After that the kit compares
// each row with the picture the terminal holds and writes the changed cells itself:
// curses, weighing every cursor movement and formatting every colour change anew, would
// spend several times what the program spends on a key. Curses' own books (what it is to
// show, newscr, and what the terminal shows, curscr) get the same cells, and the kit
// leaves the terminal in the state and at the cursor position curses left it in, so
// that a row curses does draw and a repaint after Ctrl+Z go on from the truth.
bool draw(bool force) {
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    if (rows < WN_ROWS || cols < WN_COLS) {
        if (force || !notice_shown) show_notice(rows, cols);
        return false;
    }
    if (notice_shown) {
        erase();
        notice_shown = false;
        force = true;
    }
    if (force) drawn_valid = false;
    if (drawn_valid && drawn_version == screen_version()) return true;
    // Keys already typed come first: the drawing after them shows where they lead, and a
    // held key on a slow line does not wait for every page. The key read draws before
    // it waits.
    if (drawn_valid && input_waiting()) return true;
    drawn_version = screen_version();
    int cursor = cursor_visible() ? cursor_row() * WN_COLS + cursor_col() : -1;
    bool changed = !drawn_valid || cursor != drawn_cursor;
    const bool direct = drawn_valid && writes_rows && !isendwin();
    out.clear();
    int current = no_look;
    for (int r = 0; r < WN_ROWS; ++r) {
        const cell* now_row = screen_row(r);
        cell* old_row = drawn[r];
        // The changed span of the row: from its first to its last changed cell.
        int first = 0, last = WN_COLS - 1;
        if (drawn_valid) {
            static_assert(sizeof(cell) == 2, "a row compares as bytes");
            if (std::memcmp(now_row, old_row, sizeof drawn[r]) == 0) continue;
            while (now_row[first] == old_row[first]) ++first;
            while (now_row[last] == old_row[last]) --last;
        }
        if (direct && write_row(r, first, last, now_row, current)) {
            put_cells({newscr, curscr}, r, first, last, now_row);
            wtouchln(newscr, r, 1, 0);   // nothing left for curses to do on the row
            wtouchln(curscr, r, 1, 0);
        } else {
            put_cells({stdscr}, r, first, last, now_row);
        }
        std::memcpy(old_row + first, now_row + first, (last - first + 1) * sizeof(cell));
        changed = true;
    }
    if (!changed) return true;    // the version moved, the picture did not
    // Curses draws its rows first and leaves the cursor where it is to be: at the cursor
    // shown, or a hidden one parked at the top left corner. The kit's rows follow, then
    // the state curses left and the cursor back where curses knows it to be.
    const int cursor_at_row = cursor >= 0 ? cursor_row() : 0;
    const int cursor_at_col = cursor >= 0 ? cursor_col() : 0;
    leaveok(stdscr, FALSE);
    move(cursor_at_row, cursor_at_col);
    curs_set(cursor < 0 ? 0 : 1);
    refresh();
    if (!out.empty()) {
        if (current != no_look) out += caps.to_normal;
        out += address_of(cursor_at_row, cursor_at_col);
        send(out);
    }
    drawn_cursor = cursor;
    drawn_valid = true;
    return true;
}

// Every cell again, over whatever the terminal shows now.
void repaint() {
    clearok(curscr, TRUE);
    draw(true);
}

void apply_resize() {
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS))
        resizeterm(ws.ws_row, ws.ws_col);
    repaint();
}

// Ctrl+arrow keys have no fixed curses codes: the terminal description names them.
struct ext_key { const char* cap; term_key key; int code; };
ext_key ctrl_keys[] = {
    {"kLFT5", TK_CTRL_LEFT, 0}, {"kRIT5", TK_CTRL_RIGHT, 0}, {"kHOM5", TK_CTRL_HOME, 0},
    {"kEND5", TK_CTRL_END, 0},  {"kPRV5", TK_CTRL_PGUP, 0},  {"kNXT5", TK_CTRL_PGDN, 0},
};

void append_cap(const char* name) {
    const char* s = tigetstr(name);
    if (!s || s == reinterpret_cast<const char*>(-1)) return;
    size_t n = std::strlen(s);
    if (reset_len + n > sizeof reset_seq) return;
    std::memcpy(reset_seq + reset_len, s, n);
    reset_len += n;
}

void start_curses() {
    std::fflush(stdout);
    tcgetattr(STDIN_FILENO, &shell_modes);
    curses_live = 1;
    scr = newterm(nullptr, stdout, stdin);
    if (!scr) {
        curses_live = 0;
        term_detach();
        throw keys_exhausted();
    }
    set_term(scr);
    now = phase::running;
    cbreak();                      // Ctrl+C still interrupts
    noecho();
    nonl();
    // Flow control off while the program runs, so Ctrl+S cannot freeze the display; the
    // user's modes, saved above, bring it and output processing back on the way out.
    struct termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        // Curses writes exactly the bytes the terminal is to get (newlines are not
        // translated under nonl): no output processing, so the kernel does not look at
        // every byte of a drawing.
        modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        def_prog_mode();           // and curses puts them back after Ctrl+Z and fg
    }
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(25);              // a lone Esc counts at once
    if (colour && has_colors() && start_color() == OK) {
        fg_colours = COLORS >= 16 && COLOR_PAIRS > 8 * 16 ? 16 : 8;
        shared_pair0 = COLOR_PAIRS <= 8 * fg_colours;
        if (shared_pair0) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    } else {
        colour = false;
    }
    typeahead(-1);                 // the kit looks for typed keys itself (draw)
    moves_in_sgr = tigetflag("msgr") > 0;
    cup_cap = tigetstr("cup");
    read_caps();
    // Colours that rule out reverse, blink, bold or the line-drawing set (ncv bits 4, 8,
    // 32, 256) are curses' to sort out.
    const int ncv = tigetnum("ncv");
    writes_rows = tigetnum("xmc") <= 0 && tigetflag("hz") <= 0 && !caps.sgr0.empty() &&
                  (!colour || (!caps.setaf.empty() && !caps.setab.empty() &&
                               (ncv <= 0 || (ncv & (4 | 8 | 32 | 256)) == 0)));
    for (auto& row : addresses)
        for (std::string& a : row) a.clear();
    std::memset(pair_ready, 0, sizeof pair_ready);
    reset_len = 0;
    for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) append_cap(cap);
    for (ext_key& k : ctrl_keys) {
        const char* s = tigetstr(k.cap);
        k.code = s && s != reinterpret_cast<const char*>(-1) ? key_defined(s) : 0;
    }
    forget_glyphs();
    drawn_valid = false;
    notice_shown = false;
    clear();
    // Until it has once come back from endwin, curses takes the screen for one driven by
    // a low-level terminfo program and writes its output out at every cursor movement,
    // a write a line. The first drawing comes back from this endwin: from then on curses
    // writes a whole drawing at once.
    endwin();
}

// A curses key code as the kit names it; 0 for keys that mean nothing here.
int name_key(int code) {
    switch (code) {
    case KEY_UP: case KEY_SR: return TK_UP;
    case KEY_DOWN: case KEY_SF: return TK_DOWN;
    case KEY_LEFT: case KEY_SLEFT: return TK_LEFT;
    case KEY_RIGHT: case KEY_SRIGHT: return TK_RIGHT;
    case KEY_PPAGE: case KEY_SPREVIOUS: case KEY_A3: return TK_PGUP;
    case KEY_NPAGE: case KEY_SNEXT: case KEY_C3: return TK_PGDN;
    case KEY_HOME: case KEY_SHOME: case KEY_A1: case KEY_FIND: return TK_HOME;
    case KEY_END: case KEY_SEND: case KEY_C1: case KEY_SELECT: return TK_END;
    case KEY_IC: case KEY_SIC: return TK_INS;
    case KEY_DC: case KEY_SDC: return TK_DEL;
    case KEY_ENTER: return TK_ENTER;
    case KEY_BACKSPACE: return TK_BACKSPACE;
    case KEY_BTAB: return TK_BACKTAB;
    default: break;
    }
    // Function keys as terminals number them: F13-F24 shifted, F25-F36 with Ctrl,
    // F37-F48 with Ctrl+Shift (taken as Ctrl), F49-F60 with Alt.
    if (code >= KEY_F(1) && code <= KEY_F(60)) {
        int n = code - KEY_F(1);
        if (n >= 48) return TK_ALT_F1 + n - 48;
        if (n >= 36) return TK_CTRL_F1 + n - 36;
        return TK_F1 + n;
    }
    for (const ext_key& k : ctrl_keys)
        if (k.code > 0 && k.code == code) return k.key;
    return 0;
}

// Waits for the next key without spinning: the poll wakes for input and for signals.
// Returns a character or a term_key; -1 when the terminal changed size.
int read_key() {
    int empty_reads = 0;
    for (;;) {
        bool resized = false;
        if (int sig = drain_wake(resized)) {
            term_detach();
            die_by(sig);
        }
        if (resized) return -1;
        nodelay(stdscr, TRUE);     // first what curses already holds
        wint_t w;
        int r = get_wch(&w);
        nodelay(stdscr, FALSE);
        if (r != ERR) empty_reads = 0;
        if (r == KEY_CODE_YES) {
            if (static_cast<int>(w) == KEY_RESIZE) continue;  // resizeterm's echo of our own
            if (int k = name_key(static_cast<int>(w))) return k;
            continue;
        }
        if (r == OK) return static_cast<int>(w);
        draw(false);               // a drawing put off for keys that meant nothing
        struct pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {wake[0], POLLIN, 0}};
        in_read = 1;
        int n = poll(p, 2, -1);
        in_read = 0;
        if (n < 0 && errno != EINTR) leave(128 + SIGHUP);
        bool input = n > 0 && (p[0].revents & POLLIN);
        bool gone = n > 0 && (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !input;
        // Readable yet nothing to read, again and again: the terminal is gone.
        empty_reads = input ? empty_reads + 1 : 0;
        if (gone || empty_reads > 3) leave(128 + SIGHUP);
    }
}

// A TERM value as a message shows it: a control byte (an escape could clear the screen
// the message is on) or any byte outside ASCII written as \x1b.
std::string shown_type(const char* type) {
    static const char hex[] = "0123456789abcdef";
    std::string s;
    for (const char* p = type; *p; ++p) {
        const unsigned char b = static_cast<unsigned char>(*p);
        if (b >= 0x20 && b < 0x7F && b != '\\') s += *p;
        else s += b == '\\' ? std::string("\\\\") : std::string("\\x") + hex[b >> 4] + hex[b & 15];
    }
    return s;
}

}  // namespace

bool term_attach() {
    if (now != phase::off) return true;
    attach_error.clear();
    if (!isatty(STDIN_FILENO)) {
        attach_error = "standard input is not a terminal";
        return false;
    }
    if (!isatty(STDOUT_FILENO)) {
        attach_error = "standard output is not a terminal";
        return false;
    }
    // Refused before anything is drawn: a terminal the screen cannot be drawn on.
    const char* type = std::getenv("TERM");
    if (!type || !*type) {
        attach_error = "TERM is not set";
        return false;
    }
    std::setlocale(LC_ALL, "");
    utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    int err = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) {
        attach_error = err == 0    ? "unknown terminal type '" + shown_type(type) + "'"
                       : err == 1  ? "terminal type '" + shown_type(type) + "' cannot move the cursor"
                                   : std::string("no terminal description database found");
        return false;
    }
    const char* cup = tigetstr("cup");
    const bool addressable = cup && cup != reinterpret_cast<const char*>(-1) && tigetflag("hc") <= 0;
    int colours = tigetnum("colors"), pairs = tigetnum("pairs");
    del_curterm(cur_term);
    if (!addressable) {
        attach_error = "terminal type '" + shown_type(type) + "' cannot move the cursor";
        return false;
    }
    const char* no_colour = std::getenv("NO_COLOR");
    colour = colours >= 8 && pairs >= 64 && !(no_colour && *no_colour);
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        attach_error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    install_signals();
    static bool hooked = false;
    if (!hooked) {
        std::atexit([] { term_detach(); });
        std::set_terminate(on_terminate);
        hooked = true;
    }
    pending_code = -1;
    now = phase::attached;
    return true;
}

const char* term_error() { return attach_error.c_str(); }

void term_detach() {
    if (now == phase::off) return;
    if (now == phase::running) {
        endwin();
        delscreen(scr);
        scr = nullptr;
    }
    curses_live = 0;
    restore_signals();
    bool resized = false;
    int sig = drain_wake(resized);
    close(wake[0]);
    close(wake[1]);
    wake[0] = wake[1] = -1;
    unhandled = 0;
    now = phase::off;
    if (sig) raise(sig);           // a signal that came while the terminal was handed back
}

bool term_attached() { return now != phase::off; }

bool term_has_colour() { return colour; }

void term_flush() {
    if (now == phase::off) return;
    if (now == phase::attached) start_curses();
    draw(false);
}

void term_repaint() {
    if (now == phase::running) repaint();
}

int term_getkey() {
    if (now == phase::off) throw keys_exhausted();
    if (pending_code >= 0) {
        int c = pending_code;
        pending_code = -1;
        return c;
    }
    if (now == phase::attached) start_curses();
    for (;;) {
        bool fits = draw(false);
        int key = read_key();
        if (key < 0) {
            apply_resize();
            continue;
        }
        if (!fits) continue;       // keys mean nothing while the screen cannot be seen
        key_codes k = map_key(key);
        if (k.n == 0) continue;
        if (k.n == 2) pending_code = k.code[1];
        return k.code[0];
    }
}

}  // namespace kit
