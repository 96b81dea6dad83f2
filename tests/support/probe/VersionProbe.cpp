// A program that does nothing; the tests read the version resource linked into it.
int main() {
    return 0;
}
