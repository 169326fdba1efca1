/* The floor of start-up: the smallest program that starts the shared
 * ncursesw and draws a first screen, the text of a file (one line a row,
 * the first as a coloured bar), then waits for keys until it is ended. The
 * start-up bench sets the programs' start against it and against less. */
#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  setlocale(LC_CTYPE, "");
  initscr();
  raw();
  noecho();
  if (has_colors()) {
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
  }
  FILE* text = argc > 1 ? fopen(argv[1], "r") : NULL;
  char line[256];
  for (int row = 0; text != NULL && row < LINES && fgets(line, sizeof line, text) != NULL; ++row) {
    line[strcspn(line, "\n")] = '\0';
    attrset(row == 0 ? COLOR_PAIR(1) : A_NORMAL);
    mvaddstr(row, 0, line);
  }
  if (text != NULL) fclose(text);
  refresh();
  while (getch() != 'q') {
  }
  endwin();
  return 0;
}
