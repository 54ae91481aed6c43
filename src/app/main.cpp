// Lapyard: start-up. Parses the command line and runs the game.
int main() { return 0; }
