// Keeps the support library non-empty; the helpers themselves are header-only.
namespace test {
int kSupportLinked = 1;
}
