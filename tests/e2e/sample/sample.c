/* A small GTK 2 program that exercises every feature of the end-to-end
 * harness: entry, buttons, label, menu, modal message dialog, a list with
 * multiple selection, a check box and a coloured panel. Each control carries
 * its name as accessible id, as the real programs do.
 *
 * SAMPLE_WARN=warning emits a Gtk-WARNING once the window is up,
 * SAMPLE_WARN=critical provokes a Gtk-CRITICAL; both exist so the harness
 * can prove that it fails such a run. */
#include <gtk/gtk.h>
#include <stdlib.h>
#include <string.h>

/* Set in main before gtk_main and read by the callbacks, which get no user data. */
static GtkWidget *main_window;
static GtkWidget *edit1;
static GtkWidget *label1;

/* Gives the widget an accessible id so that tools can find it by name. */
static void set_id(GtkWidget *widget, const char *id)
{
    atk_object_set_accessible_id(gtk_widget_get_accessible(widget), id);
}

static void show_hello(void)
{
    /* Modal, with main_window as parent, so the main window takes no input while the dialog is
       open. */
    GtkWidget *dialog = gtk_message_dialog_new(GTK_WINDOW(main_window), GTK_DIALOG_MODAL,
                                               GTK_MESSAGE_INFO, GTK_BUTTONS_OK, "Hallo!");
    gtk_window_set_title(GTK_WINDOW(dialog), "Sample");
    /* Blocks in a nested main loop until the dialog is answered or closed, then returns the
       response code. */
    gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    /* Report the response so a test can see how the dialog ended. */
    gchar *text = g_strdup_printf("response %d", response);
    /* Label1 shows "response N", where N is the code from gtk_dialog_run. */
    gtk_label_set_text(GTK_LABEL(label1), text);
    g_free(text);
}

static void on_copy(GtkButton *button, gpointer data)
{
    (void)button;
    (void)data;
    /* Copies the entry's current text into Label1. */
    gtk_label_set_text(GTK_LABEL(label1), gtk_entry_get_text(GTK_ENTRY(edit1)));
}

static void on_dialog(GtkWidget *widget, gpointer data)
{
    (void)widget;
    (void)data;
    show_hello();
}

static void on_quit(GtkWidget *widget, gpointer data)
{
    (void)widget;
    (void)data;
    /* Destroying the window emits its "destroy" signal, which main connects to gtk_main_quit, so
       the program ends. */
    gtk_widget_destroy(main_window);
}

static gboolean emit_warning(gpointer data)
{
    /* The value of SAMPLE_WARN, passed through g_idle_add. */
    const char *kind = data;
    /* Only "critical" takes this branch; any other non-empty value logs the warning. */
    if (strcmp(kind, "critical") == 0)
        gtk_widget_show(NULL);
    else
        g_log("Gtk", G_LOG_LEVEL_WARNING, "sample: warning requested by SAMPLE_WARN");
    /* Returning FALSE removes the idle source, so this runs only once. */
    return FALSE;
}

static GtkWidget *build_menu_bar(void)
{
    /* Builds a "Bestand" menu with two items; "Open dialog" reuses on_dialog, the same handler as
       Button2. */
    GtkWidget *bar = gtk_menu_bar_new();
    GtkWidget *bestand = gtk_menu_item_new_with_mnemonic("_Bestand");
    GtkWidget *menu = gtk_menu_new();
    GtkWidget *open = gtk_menu_item_new_with_label("Open dialog");
    GtkWidget *quit = gtk_menu_item_new_with_label("Afsluiten");
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), open);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), quit);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(bestand), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), bestand);
    g_signal_connect(open, "activate", G_CALLBACK(on_dialog), NULL);
    g_signal_connect(quit, "activate", G_CALLBACK(on_quit), NULL);
    set_id(bar, "MainMenu1");
    set_id(bestand, "MenuBestand");
    set_id(open, "MenuOpen");
    set_id(quit, "MenuAfsluiten");
    return bar;
}

static GtkWidget *build_list(void)
{
    /* Five fixed rows in one string column. */
    static const char *const rows[] = {"appel", "peer", "kers", "pruim", "druif"};
    GtkListStore *store = gtk_list_store_new(1, G_TYPE_STRING);
    for (size_t i = 0; i < G_N_ELEMENTS(rows); i++) {
        GtkTreeIter iter;
        gtk_list_store_append(store, &iter);
        gtk_list_store_set(store, &iter, 0, rows[i], -1);
    }
    GtkWidget *view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    /* The view holds its own reference to the store, so dropping this one ties the store's
       lifetime to the view. */
    g_object_unref(store);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
    /* One column with no title, whose text comes from column 0 of the store. */
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, "", gtk_cell_renderer_text_new(),
                                                "text", 0, NULL);
    /* Multiple selection lets a test select more than one row at a time. */
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(view)), GTK_SELECTION_MULTIPLE);
    set_id(view, "ListBox1");
    return view;
}

int main(int argc, char **argv)
{
    gtk_init(&argc, &argv);

    main_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(main_window), "Sample");
    gtk_window_move(GTK_WINDOW(main_window), 100, 80);
    gtk_window_set_default_size(GTK_WINDOW(main_window), 360, 320);
    /* Closing the window or choosing Afsluiten both end gtk_main through this handler. */
    g_signal_connect(main_window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    set_id(main_window, "Form1");

    GtkWidget *vbox = gtk_vbox_new(FALSE, 4);
    gtk_container_add(GTK_CONTAINER(main_window), vbox);
    gtk_box_pack_start(GTK_BOX(vbox), build_menu_bar(), FALSE, FALSE, 0);

    edit1 = gtk_entry_new();
    set_id(edit1, "Edit1");
    gtk_box_pack_start(GTK_BOX(vbox), edit1, FALSE, FALSE, 0);

    GtkWidget *row = gtk_hbox_new(FALSE, 4);
    GtkWidget *button1 = gtk_button_new_with_label("Kopieer");
    GtkWidget *button2 = gtk_button_new_with_label("Dialoog");
    GtkWidget *check1 = gtk_check_button_new_with_label("Vinkje");
    set_id(button1, "Button1");
    set_id(button2, "Button2");
    set_id(check1, "CheckBox1");
    g_signal_connect(button1, "clicked", G_CALLBACK(on_copy), NULL);
    g_signal_connect(button2, "clicked", G_CALLBACK(on_dialog), NULL);
    gtk_box_pack_start(GTK_BOX(row), button1, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), button2, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), check1, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(vbox), row, FALSE, FALSE, 0);

    label1 = gtk_label_new("");
    set_id(label1, "Label1");
    gtk_box_pack_start(GTK_BOX(vbox), label1, FALSE, FALSE, 0);

    /* A panel of a known colour, for reading pixels. */
    GtkWidget *panel = gtk_event_box_new();
    /* The fields are pixel, red, green, blue: full red, with pixel left at 0. */
    GdkColor red = {0, 0xffff, 0, 0};
    gtk_widget_modify_bg(panel, GTK_STATE_NORMAL, &red);
    gtk_widget_set_size_request(panel, 60, 30);
    set_id(panel, "Panel1");
    gtk_box_pack_start(GTK_BOX(vbox), panel, FALSE, FALSE, 0);

    /* Only the list is packed to expand, so it takes any extra height. */
    gtk_box_pack_start(GTK_BOX(vbox), build_list(), TRUE, TRUE, 0);

    gtk_widget_show_all(main_window);

    const char *warn = g_getenv("SAMPLE_WARN");
    /* An unset or empty SAMPLE_WARN emits nothing. Otherwise the idle callback runs once gtk_main
       has started, after the window was shown. */
    if (warn != NULL && *warn != '\0')
        g_idle_add(emit_warning, (gpointer)warn);

    gtk_main();
    return EXIT_SUCCESS;
}
