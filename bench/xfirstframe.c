/* When a program's first pixels reach the X server: the first damage on a
 * new top-level window. Start it before the program; it prints "ready" once
 * it watches the root window, then, for each top-level window created after
 * that, one line the first time the window is drawn into:
 *     PID SECONDS WINDOW
 * PID is the window's _NET_WM_PID (0 when unset) and SECONDS the wall-clock
 * time (CLOCK_REALTIME, as bash's $EPOCHREALTIME), so that the caller can
 * subtract the moment it executed the program. Windows that are never drawn
 * into (toolkits create unmapped helper windows) print nothing. With
 * XFIRSTFRAME_VERBOSE each window's creation and mapping go to stderr.
 *
 * usage: xfirstframe SECONDS   (DISPLAY from the environment; exits after SECONDS)
 * build: cc -O2 -o xfirstframe bench/xfirstframe.c -lX11 -lXdamage   (libxdamage-dev)
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxWindows = 4096 };

struct Watched {
    Window window;
    int drawn;
};

static struct Watched watched[kMaxWindows];
static int watchedCount;

static double monotonic(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static double wallClock(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static struct Watched *find(Window w)
{
    for (int i = 0; i < watchedCount; ++i)
        if (watched[i].window == w)
            return &watched[i];
    return NULL;
}

static unsigned long pidOf(Display *dpy, Window w)
{
    static Atom netWmPid = None;
    if (netWmPid == None)
        netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    unsigned long pid = 0;
    if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = *(unsigned long *)data;
        XFree(data);
    }
    return pid;
}

/* A window may go before its property is read: that is not an error here. */
static int ignoreErrors(Display *dpy, XErrorEvent *e)
{
    (void)dpy;
    (void)e;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: xfirstframe SECONDS\n");
        return 2;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xfirstframe: cannot open display\n");
        return 1;
    }
    int eventBase, errorBase;
    if (!XDamageQueryExtension(dpy, &eventBase, &errorBase)) {
        fprintf(stderr, "xfirstframe: no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const double span = atof(argv[1]);
    const int verbose = getenv("XFIRSTFRAME_VERBOSE") != NULL;
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    printf("ready\n");
    fflush(stdout);

    const double start = monotonic();
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    for (;;) {
        const double left = span - (monotonic() - start);
        if (left <= 0)
            break;
        if (!XPending(dpy)) {
            poll(&pfd, 1, (int)(left * 1000) + 1);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == CreateNotify && e.xcreatewindow.parent == DefaultRootWindow(dpy)) {
            /* Watched from its creation: nothing can be drawn into it before
             * it is mapped, which comes later. */
            if (watchedCount < kMaxWindows) {
                watched[watchedCount++] = (struct Watched){e.xcreatewindow.window, 0};
                XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportNonEmpty);
                if (verbose) {
                    XSelectInput(dpy, e.xcreatewindow.window, StructureNotifyMask);
                    fprintf(stderr, "%.6f create 0x%lx %dx%d\n", wallClock(), e.xcreatewindow.window,
                            e.xcreatewindow.width, e.xcreatewindow.height);
                }
            }
        } else if (e.type == MapNotify && verbose) {
            fprintf(stderr, "%.6f map 0x%lx\n", wallClock(), e.xmap.window);
        } else if (e.type == eventBase + XDamageNotify) {
            const double t = wallClock();
            const XDamageNotifyEvent *d = (const XDamageNotifyEvent *)&e;
            struct Watched *w = find(d->drawable);
            if (!w || w->drawn)
                continue;
            w->drawn = 1;
            XDamageDestroy(dpy, d->damage);
            if (verbose)
                fprintf(stderr, "%.6f damage 0x%lx %dx%d+%d+%d\n", t, d->drawable, d->area.width, d->area.height,
                        d->area.x, d->area.y);
            printf("%lu %.6f 0x%lx\n", pidOf(dpy, d->drawable), t, d->drawable);
            fflush(stdout);
        }
    }
    return 0;
}
