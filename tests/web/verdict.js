// A browser script's failures: each printed as it happens and all of them again at the
// end, so that a log cut in the middle still shows what failed.
'use strict';

const failed = [];

function fail(what) {
  console.log(`FAILED: ${what}`);
  failed.push(what);
}

// Runs the script's body, then ends the process: 0 with the line the body returns, 1
// with the failures listed (an exception counts as one).
function conclude(body) {
  let success;
  body().then(line => { success = line; }, e => fail(e.stack ?? String(e))).then(() => {
    if (failed.length) {
      console.log(`${failed.length} failed:`);
      for (const what of failed)
        console.log(`  ${what.split('\n')[0]}`);
      process.exit(1);
    }
    console.log(success);
  });
}

module.exports = { fail, conclude };
