/* What a program pushes to the X server, seen through XDamage; numbers that
 * do not depend on how busy the machine is.
 *
 * xframes WINDOW_ID SECONDS
 *   Counts what the window pushes: frames (bursts of drawing separated by at
 *   least 2 ms) and damaged pixels, over a span of seconds.
 *   prints: frames_per_second pixels_per_second
 *   With XFRAMES_VERBOSE each rectangle goes to stderr.
 *
 * xframes --first SECONDS
 *   When a program's first pixels reach the server: the first damage on a new
 *   top-level window. Start it before the program; it prints "ready" once it
 *   watches the root window, then, for each top-level window created after
 *   that, one line the first time the window is drawn into:
 *       PID SECONDS WINDOW
 *   PID is the window's _NET_WM_PID (0 when unset) and SECONDS the wall-clock
 *   time (CLOCK_REALTIME, as bash's $EPOCHREALTIME), so that the caller can
 *   subtract the moment it executed the program. Windows that are never
 *   drawn into (toolkits create unmapped helper windows) print nothing. With
 *   XFRAMES_VERBOSE each window's creation and mapping go to stderr. Exits
 *   after SECONDS.
 *
 * DISPLAY from the environment.
 * build: cc -O2 -o xframes bench/xframes.c -lX11 -lXdamage   (libxdamage-dev)
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

/* The next event, or 0 once the monotonic clock reaches end. */
static int nextEvent(Display *dpy, double end, XEvent *e)
{
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    for (;;) {
        const double left = end - now();
        if (left <= 0)
            return 0;
        if (XPending(dpy)) {
            XNextEvent(dpy, e);
            return 1;
        }
        poll(&pfd, 1, (int)(left * 1000) + 1);
    }
}

static int countFrames(Display *dpy, int event_base, Window window, double span)
{
    const int verbose = getenv("XFRAMES_VERBOSE") != NULL; /* each rectangle on stderr */
    XDamageCreate(dpy, window, XDamageReportRawRectangles);
    /* The server reports the whole window once on creation: not a frame. */
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
    }

    const double start = now();
    double last = 0.0;
    long frames = 0;
    double pixels = 0.0;
    XEvent e;
    while (nextEvent(dpy, start + span, &e)) {
        if (e.type != event_base + XDamageNotify)
            continue;
        const XDamageNotifyEvent *d = (const XDamageNotifyEvent *)&e;
        const double t = now();
        if (t - last > 0.002)
            ++frames;
        last = t;
        pixels += (double)d->area.width * d->area.height;
        if (verbose)
            fprintf(stderr, "%.3f %dx%d+%d+%d\n", t - start, d->area.width, d->area.height, d->area.x, d->area.y);
    }
    printf("%.1f %.0f\n", frames / span, pixels / span);
    return 0;
}

enum { kMaxWindows = 4096 };

struct Watched {
    Window window;
    int drawn;
};

static struct Watched watched[kMaxWindows];
static int watchedCount;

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

static int firstFrames(Display *dpy, int event_base, double span)
{
    XSetErrorHandler(ignoreErrors);
    const int verbose = getenv("XFRAMES_VERBOSE") != NULL;
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    printf("ready\n");
    fflush(stdout);

    const double start = now();
    XEvent e;
    while (nextEvent(dpy, start + span, &e)) {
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
        } else if (e.type == event_base + XDamageNotify) {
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

int main(int argc, char **argv)
{
    const int first = argc == 3 && strcmp(argv[1], "--first") == 0;
    if (argc != 3) {
        fprintf(stderr, "usage: xframes WINDOW_ID SECONDS | xframes --first SECONDS\n");
        return 2;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xframes: cannot open display\n");
        return 1;
    }
    int event_base, error_base;
    if (!XDamageQueryExtension(dpy, &event_base, &error_base)) {
        fprintf(stderr, "xframes: no DAMAGE extension\n");
        return 1;
    }
    const double span = atof(argv[2]);
    if (first)
        return firstFrames(dpy, event_base, span);
    return countFrames(dpy, event_base, (Window)strtoul(argv[1], NULL, 0), span);
}
