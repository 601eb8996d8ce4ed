/* Start-up and memory of the programs against a bare GTK 2 window of the same size.
 *
 * usage: startup_bench [--pairs N] [--warmup N] [--floor] BARE NAME PROGRAM WxH PAINT_AIM MEMORY_AIM [NAME ...]
 *
 * --floor adds a third run to each pair: the bare window with one label, which shows what any
 * window with text costs over the empty one (font configuration, shaping, font files).
 *
 * Each run gets a fresh Xvfb. Times are from just before exec:
 *   map          the server mapped the first managed top-level window (MapNotify on the root);
 *   first paint  the first pixels the program draws into that window after the map (X DAMAGE).
 *                The damage object is made when the map is seen, so the server's own background
 *                fill during the map does not count; the program needs an Expose round trip
 *                before it can draw;
 *   painted      the last damage before the window stays undamaged for QUIET_MS.
 * Memory is VmRSS from /proc/PID/status once idle: no damage for QUIET_MS and no CPU time used
 * for IDLE_CPU_MS. Runs alternate bare, program, bare, program... Prints figures, asserts nothing.
 * STARTUP_BENCH_RUNS=1 prints every pair, STARTUP_BENCH_TRACE=1 every X event.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* The text that the floor runs pass to the bare window for its one label. */
#define FLOOR_TEXT "Getal 1"

/* All in milliseconds: QUIET_MS without damage followed by IDLE_CPU_MS of unchanged CPU time makes
   a run idle; MAP_TIMEOUT_MS runs from the spawn to the map, IDLE_TIMEOUT_MS from the map to idle. */
enum { QUIET_MS = 300, IDLE_CPU_MS = 150, MAP_TIMEOUT_MS = 30000, IDLE_TIMEOUT_MS = 10000 };

extern char **environ;

/* One run's results, zeroed at the start of measure, so a figure the run never reached stays 0.
   Times are milliseconds since just before the spawn; memory is in KiB. */
typedef struct {
    double map_ms, first_paint_ms, painted_ms, cpu_ms;
    long rss_kib, anon_kib, file_kib;
    int width, height, damage_events;
} Run;

/* Monotonic, so changes to the wall clock cannot distort the intervals. */
static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* Used for set-up failures; a run that fails is reported through measure's result instead. */
static void die(const char *what)
{
    fprintf(stderr, "startup_bench: %s\n", what);
    exit(1);
}

/* Xvfb on a free display; returns its pid and fills `name` (":N"). */
static pid_t start_xvfb(char *name, size_t size)
{
    int fds[2];
    if (pipe(fds) != 0)
        die("pipe failed");
    pid_t pid = fork();
    if (pid < 0)
        die("fork failed");
    if (pid == 0) {
        close(fds[0]);
        char fd_text[16];
        snprintf(fd_text, sizeof fd_text, "%d", fds[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        /* A 24-bit 1280x1024 screen, no TCP listener, and -noreset so that the server does not
           reset when its last client disconnects. */
        execlp("Xvfb", "Xvfb", "-displayfd", fd_text, "-screen", "0", "1280x1024x24", "-nolisten",
               "tcp", "-noreset", (char *)NULL);
        /* If exec fails, the child exits and its write end closes, so the parent's read returns 0
           and it dies with "exited before it was ready". */
        _exit(127);
    }
    /* Without closing its own write end, the parent would never see end of file if Xvfb exits. */
    close(fds[1]);
    char buf[32] = {0};
    size_t got = 0;
    struct pollfd pfd = {fds[0], POLLIN, 0};
    while (got < sizeof buf - 1 && !memchr(buf, '\n', got)) {
        if (poll(&pfd, 1, 10000) <= 0)
            die("Xvfb did not start");
        ssize_t n = read(fds[0], buf + got, sizeof buf - 1 - got);
        if (n <= 0)
            die("Xvfb exited before it was ready");
        got += (size_t)n;
    }
    close(fds[0]);
    /* "5\n" becomes ":5". */
    buf[strcspn(buf, "\n")] = '\0';
    snprintf(name, size, ":%s", buf);
    return pid;
}

/* Sends SIGTERM, then makes up to 300 checks 10 ms apart (3 s) before SIGKILL; both paths reap the
   child. */
static void end_process(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; i++) {
        if (waitpid(pid, NULL, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

/* The caller's environment without anything that ties a program to a desktop session or
 * loads extra toolkit modules, plus the benchmark's display. */
static char **program_environment(const char *display)
{
    /* Entries are matched by prefix including the "=", so "LANG=" does not drop LANGUAGE, which
       has its own entry. */
    static const char *dropped[] = {"DISPLAY=", "GTK_MODULES=", "GTK2_MODULES=", "DBUS_SESSION_BUS_ADDRESS=",
                                    "AT_SPI_BUS_ADDRESS=", "G_DEBUG=", "G_MESSAGES_DEBUG=", "LC_ALL=",
                                    "LANG=", "LANGUAGE=", "XAUTHORITY=", "SESSION_MANAGER=", NULL};
    size_t count = 0;
    while (environ[count])
        count++;
    /* Room for the three added entries plus the NULL terminator, which calloc has already zeroed. */
    char **env = calloc(count + 4, sizeof *env);
    size_t n = 0;
    for (size_t i = 0; i < count; i++) {
        int keep = 1;
        for (const char **d = dropped; *d; d++)
            if (strncmp(environ[i], *d, strlen(*d)) == 0)
                keep = 0;
        if (keep)
            env[n++] = environ[i];
    }
    /* Static, so each call rewrites the same buffer, which the spawn that follows reads. */
    static char display_var[64];
    snprintf(display_var, sizeof display_var, "DISPLAY=%s", display);
    env[n++] = display_var;
    env[n++] = "LANG=C.UTF-8";
    env[n++] = "LC_ALL=C.UTF-8";
    return env;
}

static void read_memory(pid_t pid, Run *run)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return;
    /* Each line is tried against all three patterns; a line that does not match leaves the field
       as it was, so a missing key keeps the 0 set by measure. */
    while (fgets(line, sizeof line, f)) {
        sscanf(line, "VmRSS: %ld", &run->rss_kib);
        sscanf(line, "RssAnon: %ld", &run->anon_kib);
        sscanf(line, "RssFile: %ld", &run->file_kib);
    }
    fclose(f);
}

/* Time on a CPU so far, from the scheduler's nanosecond count. */
static double cpu_ms(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/schedstat", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    unsigned long long ns = 0;
    int ok = fscanf(f, "%llu", &ns) == 1;
    fclose(f);
    /* Returns -1 when the file cannot be opened or its first field cannot be read. */
    return ok ? ns / 1e6 : -1;
}

static int flag(const char *name)
{
    const char *value = getenv(name);
    /* Set, non-empty and not "0". */
    return value && *value && strcmp(value, "0") != 0;
}

/* `size_arg` and `text` go to the bare window only; NULL for a program. */
static int measure(const char *program, const char *size_arg, const char *text, int expect_w,
                   int expect_h, Run *run)
{
    memset(run, 0, sizeof *run);
    char display_name[32];
    pid_t xvfb = start_xvfb(display_name, sizeof display_name);
    Display *dpy = XOpenDisplay(display_name);
    if (!dpy)
        die("cannot open the benchmark's display");
    int damage_event, damage_error;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error))
        die("the X server has no DAMAGE extension");
    Window root = DefaultRootWindow(dpy);
    /* The root's substructure events include the MapNotify of every top-level window; XSync puts
       the selection in place before the program starts, so its first map cannot be missed. */
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    /* For a program, size_arg is NULL and ends the list, so it gets no arguments; for the bare
       window without text, the NULL text ends it after the size. */
    char *argv[] = {(char *)program, (char *)size_arg, (char *)text, NULL};
    pid_t pid;
    double start = now_ms();
    if (posix_spawn(&pid, program, NULL, NULL, argv, program_environment(display_name)) != 0)
        die("cannot start the program");

    Window main_window = None;
    double last_damage = 0, deadline = start + MAP_TIMEOUT_MS;
    /* cpu_seen starts at -1 so that the first real reading counts as a change and starts the idle
       clock. */
    double cpu_seen = -1, cpu_since = 0;
    int ok = 0;
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            double t = now_ms();
            if (flag("STARTUP_BENCH_TRACE"))
                fprintf(stderr, "%8.1f ms event %d window 0x%lx\n", t - start, ev.type, ev.xany.window);
            /* The first map of a window that is not override-redirect is taken as the main window;
               later maps and override-redirect windows are ignored. */
            if (ev.type == MapNotify && main_window == None && !ev.xmap.override_redirect) {
                main_window = ev.xmap.window;
                /* Created only once the map is seen, so fills before it are not reported; raw
                   rectangles report every drawing without the damage having to be cleared, and
                   XFlush sends the request now. */
                XDamageCreate(dpy, main_window, XDamageReportRawRectangles);
                XFlush(dpy);
                run->map_ms = t - start;
                XWindowAttributes attrs;
                XGetWindowAttributes(dpy, main_window, &attrs);
                run->width = attrs.width;
                run->height = attrs.height;
                /* From here on, the run has IDLE_TIMEOUT_MS to paint and go idle. */
                deadline = t + IDLE_TIMEOUT_MS;
            } else if (ev.type == damage_event + XDamageNotify) {
                /* The first damage fixes the first paint time; every damage moves painted and
                   restarts the quiet clock. */
                if (run->damage_events++ == 0)
                    run->first_paint_ms = t - start;
                run->painted_ms = t - start;
                last_damage = t;
            }
        }
        double t = now_ms();
        /* An early exit fails the run; pid 0 skips the later end_process, because waitpid has
           already reaped the child. */
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "startup_bench: %s ended during the run\n", program);
            pid = 0;
            break;
        }
        /* Idle needs QUIET_MS without damage and then an unchanged CPU reading for IDLE_CPU_MS.
           For example, with the last damage at 500 ms, 80.0 ms of CPU read at 800 and again at 950
           or later ends the run there. */
        if (run->damage_events > 0 && t - last_damage >= QUIET_MS) {
            double cpu = cpu_ms(pid);
            if (cpu != cpu_seen) {
                cpu_seen = cpu;
                cpu_since = t;
            } else if (t - cpu_since >= IDLE_CPU_MS) {
                read_memory(pid, run);
                run->cpu_ms = cpu;
                ok = 1;
                break;
            }
        }
        if (t > deadline) {
            fprintf(stderr, "startup_bench: %s: %s\n", program,
                    main_window == None ? "no window mapped" : "did not paint and go idle");
            break;
        }
        /* Waits at most 10 ms for X input, so the process, idle and deadline checks run about
           every 10 ms even without events. */
        struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&pfd, 1, 10);
    }
    /* A size mismatch is reported, but the run still counts. */
    if (ok && (run->width != expect_w || run->height != expect_h))
        fprintf(stderr, "startup_bench: %s mapped %dx%d, expected %dx%d\n", program, run->width,
                run->height, expect_w, expect_h);
    if (pid > 0)
        end_process(pid);
    XCloseDisplay(dpy); /* frees the damage object */
    end_process(xvfb);
    return ok;
}

static int compare_doubles(const void *a, const void *b)
{
    double x = *(const double *)a, y = *(const double *)b;
    /* Gives -1, 0 or 1; a plain subtraction cast to int would turn 0.5 into 0. */
    return (x > y) - (x < y);
}

static double median(double *values, int n)
{
    qsort(values, (size_t)n, sizeof *values, compare_doubles);
    /* Sorts in place; with 4 values the median is the mean of the 2nd and 3rd smallest. */
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/* Accessors for one figure each, so print_row and median_ratio serve every row. */
typedef double (*Field)(const Run *);
static double f_map(const Run *r) { return r->map_ms; }
static double f_first(const Run *r) { return r->first_paint_ms; }
static double f_painted(const Run *r) { return r->painted_ms; }
static double f_rss(const Run *r) { return (double)r->rss_kib; }
static double f_anon(const Run *r) { return (double)r->anon_kib; }
static double f_file(const Run *r) { return (double)r->file_kib; }
static double f_cpu(const Run *r) { return r->cpu_ms; }

static void print_row(const char *label, Field field, const Run *bare, const Run *prog,
                      const Run *floor_runs, int n)
{
    /* Each column's median is taken on its own, so the ratio column is the median of the per-pair
       ratios, not one median divided by another; a bare value of 0 makes that pair's ratio 0. */
    double a[n], b[n], c[n], ratio[n], floor_ratio[n];
    for (int i = 0; i < n; i++) {
        a[i] = field(&bare[i]);
        b[i] = field(&prog[i]);
        ratio[i] = a[i] > 0 ? b[i] / a[i] : 0;
        if (floor_runs) {
            c[i] = field(&floor_runs[i]);
            floor_ratio[i] = a[i] > 0 ? c[i] / a[i] : 0;
        }
    }
    printf("  %-18s %10.1f %10.1f %8.2f", label, median(a, n), median(b, n), median(ratio, n));
    if (floor_runs)
        printf(" %10.1f %8.2f", median(c, n), median(floor_ratio, n));
    printf("\n");
}

static double median_ratio(Field field, const Run *bare, const Run *prog, int n)
{
    double ratio[n];
    for (int i = 0; i < n; i++)
        ratio[i] = field(&bare[i]) > 0 ? field(&prog[i]) / field(&bare[i]) : 0;
    return median(ratio, n);
}

int main(int argc, char **argv)
{
    int pairs = 15, warmup = 1, with_floor = 0, arg = 1;
    /* Options come before the positional arguments and are read two at a time; --floor takes no
       value, so arg-- undoes half the step. Scanning stops at the first argument that does not
       start with "--". */
    for (; arg < argc && strncmp(argv[arg], "--", 2) == 0; arg += 2) {
        if (strcmp(argv[arg], "--floor") == 0) {
            with_floor = 1;
            arg--;
            continue;
        }
        if (arg + 1 >= argc)
            die("option without a value");
        if (strcmp(argv[arg], "--pairs") == 0)
            pairs = atoi(argv[arg + 1]);
        else if (strcmp(argv[arg], "--warmup") == 0)
            warmup = atoi(argv[arg + 1]);
        else
            die("unknown option");
    }
    /* After the options come BARE and then groups of five: "bare A ./a 640x480 1.5 2" leaves 6
       arguments, and 6 - 1 = 5 is a multiple of 5. */
    if (pairs < 1 || argc - arg < 6 || (argc - arg - 1) % 5 != 0) {
        fprintf(stderr, "usage: %s [--pairs N] [--warmup N] [--floor] BARE NAME PROGRAM WxH PAINT_AIM MEMORY_AIM "
                        "[NAME PROGRAM WxH PAINT_AIM MEMORY_AIM ...]\n",
                argv[0]);
        return 2;
    }
    /* A write to a closed pipe then fails with EPIPE instead of ending the benchmark. */
    signal(SIGPIPE, SIG_IGN);
    const char *bare = argv[arg++];
    for (; arg + 4 < argc; arg += 5) {
        const char *name = argv[arg], *program = argv[arg + 1], *size = argv[arg + 2];
        double paint_aim = atof(argv[arg + 3]), memory_aim = atof(argv[arg + 4]);
        int w, h;
        if (sscanf(size, "%dx%d", &w, &h) != 2)
            die("size must be WxH");
        /* Arrays are sized by --pairs; scratch takes the warm-up runs, whose figures are thrown
           away. */
        Run scratch, bare_runs[pairs], prog_runs[pairs], floor_runs[pairs];
        for (int i = 0; i < warmup; i++) {
            measure(bare, size, NULL, w, h, &scratch);
            measure(program, NULL, NULL, w, h, &scratch);
            if (with_floor)
                measure(bare, size, FLOOR_TEXT, w, h, &scratch);
        }
        int n = 0, failed = 0;
        /* Stops after pairs good pairs or pairs bad ones; a bad pair's slot is reused by the next
           try. */
        while (n < pairs && failed < pairs) {
            int ok = measure(bare, size, NULL, w, h, &bare_runs[n]);
            /* measure comes before && ok, so the program still runs when the bare run failed and
               the runs keep alternating. */
            ok = measure(program, NULL, NULL, w, h, &prog_runs[n]) && ok;
            if (with_floor)
                ok = measure(bare, size, FLOOR_TEXT, w, h, &floor_runs[n]) && ok;
            if (ok && flag("STARTUP_BENCH_RUNS"))
                fprintf(stderr, "%s pair %d: first paint %.1f / %.1f ms, VmRSS %ld / %ld KiB\n", name, n,
                        bare_runs[n].first_paint_ms, prog_runs[n].first_paint_ms, bare_runs[n].rss_kib,
                        prog_runs[n].rss_kib);
            if (ok)
                n++;
            else
                failed++;
        }
        if (n == 0) {
            printf("%s: no successful run\n", name);
            continue;
        }
        printf("\n%s (%s): %d pairs after %d warm-up pair(s), bare first, each run on a fresh Xvfb\n",
               name, size, n, warmup);
        if (with_floor)
            printf("  (\"one label\": the bare window showing \"%s\"; its ratio is to the bare window)\n",
                   FLOOR_TEXT);
        printf("  %-18s %10s %10s %8s", "median", "bare", name, "ratio");
        if (with_floor)
            printf(" %10s %8s", "one label", "ratio");
        printf("\n");
        /* NULL leaves the one-label columns out of print_row. */
        const Run *floor_arg = with_floor ? floor_runs : NULL;
        print_row("map ms", f_map, bare_runs, prog_runs, floor_arg, n);
        print_row("first paint ms", f_first, bare_runs, prog_runs, floor_arg, n);
        print_row("painted ms", f_painted, bare_runs, prog_runs, floor_arg, n);
        print_row("VmRSS KiB (idle)", f_rss, bare_runs, prog_runs, floor_arg, n);
        print_row("  RssAnon KiB", f_anon, bare_runs, prog_runs, floor_arg, n);
        print_row("  RssFile KiB", f_file, bare_runs, prog_runs, floor_arg, n);
        print_row("CPU ms main thread", f_cpu, bare_runs, prog_runs, floor_arg, n);
        /* The aims use the median per-pair ratios of first paint and idle VmRSS; missing one only
           prints "misses", and the exit status stays 0. */
        double paint_ratio = median_ratio(f_first, bare_runs, prog_runs, n);
        double memory_ratio = median_ratio(f_rss, bare_runs, prog_runs, n);
        printf("  aim first paint <= %.2f x bare: %s (%.2f)\n", paint_aim,
               paint_ratio <= paint_aim ? "meets" : "misses", paint_ratio);
        printf("  aim memory      <= %.2f x bare: %s (%.2f)\n", memory_aim,
               memory_ratio <= memory_aim ? "meets" : "misses", memory_ratio);
        if (failed)
            printf("  (%d pair(s) left out: a run did not map, paint or go idle)\n", failed);
        fflush(stdout);
    }
    return 0;
}
