// The resources are linked in through object libraries; this file only gives the
// static library a translation unit of its own.
namespace vendrily::assets {
int linked() { return 1; }
}
