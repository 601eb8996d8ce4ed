/* The reference for the start-up benchmark: GTK 2 with one empty window.
 * usage: bare WIDTHxHEIGHT [TEXT]
 * With TEXT the window shows it in one label: the least any window with text costs. */
#include <gtk/gtk.h>
#include <stdio.h>

int main(int argc, char **argv)
{
    gtk_init(&argc, &argv);
    int width = 0, height = 0;
    if (argc < 2 || argc > 3 || sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        fprintf(stderr, "usage: %s WIDTHxHEIGHT [TEXT]\n", argv[0]);
        return 2;
    }
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    if (argc == 3) {
        GtkWidget *label = gtk_label_new(argv[2]);
        gtk_container_add(GTK_CONTAINER(window), label);
        gtk_widget_show(label);
    }
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_widget_show(window);
    gtk_main();
    return 0;
}
