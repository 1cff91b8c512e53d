/* A plain window to put over another one: an ordinary managed top-level
 * window, as large as the screen, painted one flat colour whenever the
 * server asks. The caller makes it full screen and raises it through the
 * window manager, so that it is stacked the way a user's other program is.
 *
 * xcover
 *   prints the window's id (0x...) once it is mapped, then stays until it
 *   is killed or the display goes.
 *
 * DISPLAY from the environment.
 * build: cc -O2 -o xcover bench/xcover.c -lX11
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <unistd.h>

int main(void)
{
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xcover: cannot open display\n");
        return 1;
    }
    const int screen = DefaultScreen(dpy);
    const unsigned width = DisplayWidth(dpy, screen), height = DisplayHeight(dpy, screen);
    const Window w = XCreateSimpleWindow(dpy, RootWindow(dpy, screen), 0, 0, width, height, 0,
                                         BlackPixel(dpy, screen), BlackPixel(dpy, screen));
    XStoreName(dpy, w, "xcover");
    XClassHint cls = {"xcover", "XCover"};
    XSetClassHint(dpy, w, &cls);
    /* So that a search by process finds it, as it finds other programs. */
    const unsigned long pid = (unsigned long)getpid();
    XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    (const unsigned char *)&pid, 1);
    XSelectInput(dpy, w, ExposureMask | StructureNotifyMask);
    XMapWindow(dpy, w);

    XEvent e;
    int announced = 0;
    for (;;) {
        if (XNextEvent(dpy, &e) != 0)
            return 0;
        if (e.type == MapNotify && !announced) {
            announced = 1;
            printf("0x%lx\n", w);
            fflush(stdout);
        } else if (e.type == Expose && e.xexpose.count == 0) {
            /* The background already fills what was exposed; a flush keeps
             * the server's view of it current. */
            XClearWindow(dpy, w);
            XFlush(dpy);
        }
    }
}
