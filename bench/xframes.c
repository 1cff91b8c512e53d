/* Counts what a window pushes to the X server: frames (bursts of drawing
 * separated by at least 2 ms) and damaged pixels, over a span of seconds.
 * Numbers that do not depend on how busy the machine is.
 *
 * usage: xframes WINDOW_ID SECONDS   (DISPLAY from the environment)
 * prints: frames_per_second pixels_per_second
 * build: cc -O2 -o xframes bench/xframes.c -lX11 -lXdamage   (libxdamage-dev)
 */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: xframes WINDOW_ID SECONDS\n");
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
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    const double span = atof(argv[2]);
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
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    for (;;) {
        const double left = span - (now() - start);
        if (left <= 0)
            break;
        if (!XPending(dpy)) {
            poll(&pfd, 1, (int)(left * 1000) + 1);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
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
