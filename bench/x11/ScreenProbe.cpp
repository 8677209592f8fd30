// What the benchmark scripts do to a program on an X server of their own, from outside it,
// as a player's input and a window manager would:
//
//   bench_screen close                 asks every top-level window to close (WM_DELETE_WINDOW)
//   bench_screen wait [seconds]        waits for a top-level window that can be closed
//   bench_screen latency GAME PEER N   the latency of the same actions in the game's window on
//                                      display GAME and in the peer game's on display PEER
//
// The latency runs N rounds. In each, on both windows in an order that turns every round:
// a new game, a flag on a covered corner cell, then a click that floods. Each is timed from
// just before the input event is sent until the window's last repaint, the last damage the
// server reports before 200 ms pass without any. A click that does not flood (a mine, a
// number, a cell of a flood that came before) is not counted: a new game follows and the click
// is tried again on another cell. It prints the medians and the game's over the peer's.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The window an X11 program shows: mapped, a child of the root, and closable.
bool TakesDeleteWindow(Display* display, Window window) {
  Atom* protocols = nullptr;
  int count = 0;
  if (XGetWMProtocols(display, window, &protocols, &count) == 0) return false;
  const Atom wanted = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const bool found = std::find(protocols, protocols + count, wanted) != protocols + count;
  XFree(protocols);
  return found;
}

std::vector<Window> ProgramWindows(Display* display) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> found;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return found;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) == 0) continue;
    if (attributes.map_state == IsViewable && TakesDeleteWindow(display, children[i])) found.push_back(children[i]);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// The largest of them: the main window, not a splash or a tool tip.
std::optional<Window> MainWindow(Display* display) {
  std::optional<Window> best;
  long bestArea = -1;
  for (Window window : ProgramWindows(display)) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    const long area = static_cast<long>(attributes.width) * attributes.height;
    if (area > bestArea) {
      bestArea = area;
      best = window;
    }
  }
  return best;
}

int Close(Display* display) {
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  for (Window window : ProgramWindows(display)) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
  }
  XSync(display, False);
  return 0;
}

int Wait(Display* display, double seconds) {
  const auto start = Clock::now();
  while (MillisecondsSince(start) < seconds * 1000) {
    if (const std::optional<Window> window = MainWindow(display)) {
      std::printf("0x%lx\n", *window);
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::fprintf(stderr, "bench_screen: no window appeared within %.0f s\n", seconds);
  return 1;
}

// --- Latency -------------------------------------------------------------------------

// One program's window on its own display, with the damage it reports and the cells of its
// field on screen.
struct Target {
  const char* Name = "";
  Display* Dpy = nullptr;
  Window Win = 0;
  Damage Dmg = 0;
  int DamageEvent = 0;
  int FieldLeft = 0, FieldTop = 0;  // window coordinates of the first cell's corner
  double CellWidth = 20, CellHeight = 20;
  int Side = 20;
  bool Peer = false;
  std::vector<double> NewGame, Flag, Flood;

  int CellX(int x) const { return FieldLeft + static_cast<int>((x + 0.5) * CellWidth); }
  int CellY(int y) const { return FieldTop + static_cast<int>((y + 0.5) * CellHeight); }
};

// Reads damage until none has come for `quiet` ms (at most `limit` ms); the time of the last
// one since `start`, or -1 when there was none.
double LastDamage(Target& t, Clock::time_point start, double quiet = 200, double limit = 3000) {
  double last = -1;
  auto lastSeen = Clock::now();
  for (;;) {
    while (XPending(t.Dpy) > 0) {
      XEvent event;
      XNextEvent(t.Dpy, &event);
      if (event.type == t.DamageEvent + XDamageNotify) {
        last = MillisecondsSince(start);
        lastSeen = Clock::now();
        XDamageSubtract(t.Dpy, t.Dmg, None, None);
      }
    }
    const double idle = MillisecondsSince(lastSeen);
    if ((last >= 0 && idle >= quiet) || MillisecondsSince(start) >= limit) return last;
    if (last < 0 && MillisecondsSince(start) >= quiet * 2 && idle >= quiet * 2) return last;
    XFlush(t.Dpy);
    pollfd fd{ConnectionNumber(t.Dpy), POLLIN, 0};
    poll(&fd, 1, 1);
  }
}

void Settle(Target& t) { LastDamage(t, Clock::now(), 150, 2000); }

// Moves the pointer there first, so that the timed events are the buttons' alone.
void MoveTo(Target& t, int x, int y) {
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(t.Dpy, t.Win, DefaultRootWindow(t.Dpy), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(t.Dpy, DefaultScreen(t.Dpy), rootX, rootY, CurrentTime);
  XSync(t.Dpy, False);
  Settle(t);  // what the move alone repaints (a hover) is not the action's
}

double Timed(Target& t, const std::function<void()>& send) {
  Settle(t);
  const auto start = Clock::now();
  send();
  XFlush(t.Dpy);
  return LastDamage(t, start);
}

double Press(Target& t, unsigned int button, int x, int y) {
  MoveTo(t, x, y);
  return Timed(t, [&] {
    XTestFakeButtonEvent(t.Dpy, button, True, CurrentTime);
    XTestFakeButtonEvent(t.Dpy, button, False, CurrentTime);
  });
}

double Key(Target& t, KeySym key, bool control) {
  const KeyCode code = XKeysymToKeycode(t.Dpy, key);
  const KeyCode ctrl = XKeysymToKeycode(t.Dpy, XK_Control_L);
  return Timed(t, [&] {
    if (control) XTestFakeKeyEvent(t.Dpy, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(t.Dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(t.Dpy, code, False, CurrentTime);
    if (control) XTestFakeKeyEvent(t.Dpy, ctrl, False, CurrentTime);
  });
}

// The window's pixels, for finding the field and telling what a click did.
struct Shot {
  XImage* Image = nullptr;
  explicit Shot(const Target& t) {
    XWindowAttributes a;
    XGetWindowAttributes(t.Dpy, t.Win, &a);
    Image = XGetImage(t.Dpy, t.Win, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  }
  ~Shot() {
    if (Image != nullptr) XDestroyImage(Image);
  }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  unsigned long At(int x, int y) const { return XGetPixel(Image, x, y) & 0xffffff; }
  int Width() const { return Image->width; }
  int Height() const { return Image->height; }
};

int Brightness(unsigned long rgb) {
  return static_cast<int>(((rgb >> 16) & 255) + ((rgb >> 8) & 255) + (rgb & 255)) / 3;
}

// The game's field lies where its layout puts it: 8 pixels in, 56 below the menu bar, in a
// 2-pixel frame; the window is 488 pixels high below the menu for a 20 x 20 board.
void LocateGameField(Target& t) {
  XWindowAttributes a;
  XGetWindowAttributes(t.Dpy, t.Win, &a);
  const int menu = a.height - 488;
  t.FieldLeft = 8 + 2;
  t.FieldTop = menu + 56 + 2;
}

// The peer draws its field scaled into its view inside a dark border: the border's inner
// edges on the middle row and column give the field's rectangle.
bool LocatePeerField(Target& t) {
  const Shot shot(t);
  if (shot.Image == nullptr) return false;
  const int midY = shot.Height() / 2, midX = shot.Width() / 2;
  auto dark = [&](int x, int y) { return Brightness(shot.At(x, y)) < 90; };
  int left = -1, right = -1, top = -1, bottom = -1;
  for (int x = 0; x < midX; ++x)
    if (dark(x, midY)) {
      while (x < midX && dark(x, midY)) ++x;
      left = x;
      break;
    }
  for (int x = shot.Width() - 1; x > midX; --x)
    if (dark(x, midY)) {
      while (x > midX && dark(x, midY)) --x;
      right = x + 1;
      break;
    }
  for (int y = 60; y < midY; ++y)
    if (dark(midX, y)) {
      while (y < midY && dark(midX, y)) ++y;
      top = y;
      break;
    }
  for (int y = shot.Height() - 40; y > midY; --y)
    if (dark(midX, y)) {
      while (y > midY && dark(midX, y)) --y;
      bottom = y + 1;
      break;
    }
  if (left < 0 || right < 0 || top < 0 || bottom < 0) return false;
  t.FieldLeft = left;
  t.FieldTop = top;
  t.CellWidth = (right - left) / static_cast<double>(t.Side);
  t.CellHeight = (bottom - top) / static_cast<double>(t.Side);
  return true;
}

// What a cell shows at its centre and on its upper-left edge, before and after a click.
std::vector<unsigned long> CellLooks(const Target& t) {
  const Shot shot(t);
  std::vector<unsigned long> looks;
  for (int y = 0; y < t.Side; ++y)
    for (int x = 0; x < t.Side; ++x) {
      const int cx = t.CellX(x), cy = t.CellY(y);
      const int ex = t.FieldLeft + static_cast<int>(x * t.CellWidth) + 1;
      const int ey = t.FieldTop + static_cast<int>(y * t.CellHeight) + 1;
      looks.push_back(shot.At(cx, cy) ^ (shot.At(ex, ey) << 1) ^ (shot.At(cx - 3, cy - 3) << 2));
    }
  return looks;
}

// A flood opens many cells; a loss shows the mines, which may turn some cell red. The flag
// in the corner is red too, and left out.
bool RedOnField(const Target& t) {
  const Shot shot(t);
  for (int y = 0; y < t.Side; ++y)
    for (int x = 0; x < t.Side; ++x) {
      if (x == 0 && y == 0) continue;
      const unsigned long rgb = shot.At(t.CellX(x) - 4, t.CellY(y) - 4);
      const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
      if (r > 200 && g < 60 && b < 60) return true;
    }
  return false;
}

// A click on a mine shows the exploded mine in the clicked cell, red around a black mine in
// the game's pictures; a single point of the cell may fall on the mine's white shine, so
// the cell's whole inside is looked at: a quarter of it red is a loss.
bool ClickedCellExploded(const Target& t, int x, int y) {
  const Shot shot(t);
  const int left = t.FieldLeft + static_cast<int>(x * t.CellWidth) + 2;
  const int top = t.FieldTop + static_cast<int>(y * t.CellHeight) + 2;
  const int right = t.FieldLeft + static_cast<int>((x + 1) * t.CellWidth) - 2;
  const int bottom = t.FieldTop + static_cast<int>((y + 1) * t.CellHeight) - 2;
  int red = 0, all = 0;
  for (int py = top; py < bottom; ++py)
    for (int px = left; px < right; ++px) {
      const unsigned long rgb = shot.At(px, py);
      const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
      red += r > 200 && g < 60 && b < 60;
      ++all;
    }
  return all > 0 && red * 4 >= all;
}

double NewGame(Target& t) {
  // The game's new game is F3; the peer's is Ctrl+N.
  return t.Peer ? Key(t, XK_n, true) : Key(t, XK_F3, false);
}

struct Round {
  double NewGame = -1, Flag = -1, Flood = -1;
};

// A new game, a flag in the corner, then clicks on cells from the middle outwards until one
// floods (each miss is followed by a new game, which is not counted again).
Round PlayRound(Target& t, int round) {
  Round r;
  r.NewGame = NewGame(t);
  r.Flag = Press(t, Button3, t.CellX(0), t.CellY(0));
  const int cells[][2] = {{10, 10}, {12, 7}, {7, 12}, {14, 14}, {5, 5}, {15, 4}, {4, 15}, {9, 16}, {16, 9}};
  for (int attempt = 0; attempt < 40; ++attempt) {
    const auto& cell = cells[(attempt + round) % (sizeof cells / sizeof cells[0])];
    const std::vector<unsigned long> before = CellLooks(t);
    const double taken = Press(t, Button1, t.CellX(cell[0]), t.CellY(cell[1]));
    const std::vector<unsigned long> after = CellLooks(t);
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    if (changed >= 8 && !RedOnField(t) && !ClickedCellExploded(t, cell[0], cell[1])) {
      r.Flood = taken;
      return r;
    }
    NewGame(t);
    Press(t, Button3, t.CellX(0), t.CellY(0));
  }
  return r;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

bool Open(Target& t, const char* display) {
  t.Dpy = XOpenDisplay(display);
  if (t.Dpy == nullptr) {
    std::fprintf(stderr, "bench_screen: cannot open display %s\n", display);
    return false;
  }
  int error = 0, major = 0, minor = 0, eventBase = 0;
  if (!XDamageQueryExtension(t.Dpy, &t.DamageEvent, &error) || !XTestQueryExtension(t.Dpy, &eventBase, &error, &major, &minor)) {
    std::fprintf(stderr, "bench_screen: display %s lacks DAMAGE or XTEST\n", display);
    return false;
  }
  const std::optional<Window> window = MainWindow(t.Dpy);
  if (!window) {
    std::fprintf(stderr, "bench_screen: no window on display %s\n", display);
    return false;
  }
  t.Win = *window;
  t.Dmg = XDamageCreate(t.Dpy, t.Win, XDamageReportNonEmpty);
  XSync(t.Dpy, False);
  Settle(t);
  if (t.Peer) {
    if (!LocatePeerField(t)) {
      std::fprintf(stderr, "bench_screen: the peer's field was not found\n");
      return false;
    }
    // Cells of some 20 pixels, as the game's: a board of another side has cells of another size.
    if (t.CellWidth < 15 || t.CellWidth > 30 || t.CellHeight < 15 || t.CellHeight > 30) {
      std::fprintf(stderr, "bench_screen: the peer's cells are %.1f x %.1f pixels: it does not show a %d x %d board\n",
                   t.CellWidth, t.CellHeight, t.Side, t.Side);
      return false;
    }
  } else {
    LocateGameField(t);
  }
  return true;
}

int Latency(const char* gameDisplay, const char* peerDisplay, int rounds) {
  Target game, peer;
  game.Name = "game";
  peer.Name = "peer";
  peer.Peer = true;
  if (!Open(game, gameDisplay) || !Open(peer, peerDisplay)) return 1;
  std::fprintf(stderr, "peer field at (%d, %d), cells %.2f x %.2f\n", peer.FieldLeft, peer.FieldTop, peer.CellWidth,
               peer.CellHeight);
  // One untimed round each first: pictures, fonts and code paths of every action are warm.
  PlayRound(game, 0);
  PlayRound(peer, 0);
  for (int round = 0; round < rounds; ++round) {
    Target* order[2] = {&game, &peer};
    if (round % 2 == 1) std::swap(order[0], order[1]);
    for (Target* t : order) {
      const Round r = PlayRound(*t, round);
      if (r.NewGame >= 0) t->NewGame.push_back(r.NewGame);
      if (r.Flag >= 0) t->Flag.push_back(r.Flag);
      if (r.Flood >= 0) t->Flood.push_back(r.Flood);
    }
  }
  std::printf("| action (20 x 20, ms to the last repaint, median) | game | peer | game / peer | rounds (game, peer) |\n");
  std::printf("|---|---|---|---|---|\n");
  auto row = [](const char* name, const std::vector<double>& g, const std::vector<double>& p) {
    const double mg = Median(g), mp = Median(p);
    std::printf("| %s | %.2f | %.2f | %.2f | %zu, %zu |\n", name, mg, mp, mp > 0 ? mg / mp : 0.0, g.size(), p.size());
  };
  row("new game", game.NewGame, peer.NewGame);
  row("flag", game.Flag, peer.Flag);
  row("flood", game.Flood, peer.Flood);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "latency" && argc == 5) return Latency(argv[2], argv[3], std::atoi(argv[4]));
  if (command == "close" || command == "wait") {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
      std::fprintf(stderr, "bench_screen: cannot open the display\n");
      return 1;
    }
    const int status = command == "close" ? Close(display) : Wait(display, argc > 2 ? std::atof(argv[2]) : 10);
    XCloseDisplay(display);
    return status;
  }
  std::fprintf(stderr, "usage: %s close | wait [seconds] | latency GAME-DISPLAY PEER-DISPLAY ROUNDS\n", argv[0]);
  return 2;
}
