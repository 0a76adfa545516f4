// The resources are linked in through object libraries; this file only gives each
// static library a translation unit of its own.
