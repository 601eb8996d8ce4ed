/* Smallest GTK 2 program that proves the armhf chain: cross-compiled, linked against
 * the armhf GTK, run under qemu-arm. It shows a label and a picture embedded with
 * glib-compile-resources, so the host tool, GResource and the armhf PNG loader are all
 * on the path. It prints one line once the window has drawn, then runs until killed. */
#include <gtk/gtk.h>
#include <stdio.h>

static gboolean on_first_expose(GtkWidget *window, GdkEventExpose *event, gpointer data)
{
    (void)event;
    (void)data;
    /* After GTK's own drawing: the next screenshot sees the finished window. */
    g_signal_handlers_disconnect_by_func(window, (gpointer)on_first_expose, NULL);
    printf("hello-armhf: drawn\n");
    fflush(stdout);
    return FALSE;
}

int main(int argc, char **argv)
{
    /* A warning means something in the emulated stack is missing: fail loudly. */
    g_log_set_always_fatal(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);
    gtk_init(&argc, &argv);

    GError *error = NULL;
    GdkPixbuf *picture = gdk_pixbuf_new_from_resource("/armhf/picture.png", &error);
    if (picture == NULL) {
        fprintf(stderr, "hello-armhf: %s\n", error->message);
        return 1;
    }

    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Hallo armhf");
    gtk_window_move(GTK_WINDOW(window), 40, 40);
    gtk_window_set_default_size(GTK_WINDOW(window), 240, 100);

    GtkWidget *box = gtk_vbox_new(FALSE, 8);
    gtk_container_set_border_width(GTK_CONTAINER(box), 12);
    gtk_box_pack_start(GTK_BOX(box), gtk_label_new("Hallo vanuit armhf"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), gtk_image_new_from_pixbuf(picture), FALSE, FALSE, 0);
    g_object_unref(picture);
    gtk_container_add(GTK_CONTAINER(window), box);

    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    g_signal_connect_after(window, "expose-event", G_CALLBACK(on_first_expose), NULL);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
