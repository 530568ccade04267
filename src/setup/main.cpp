// The installer. Installing and uninstalling are not built yet: it ends at
// once without doing anything.
int main()
{
    return 0;
}
