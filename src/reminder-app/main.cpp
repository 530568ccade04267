// The reminder program. Its birthday check is not built yet: it ends at once
// without doing anything.
int main()
{
    return 0;
}
